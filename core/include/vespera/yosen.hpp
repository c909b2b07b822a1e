#pragma once
// 陽占: the six characters of the 陰占 restated as stars seen from the day stem.

#include <array>
#include <string>
#include <string_view>

namespace vespera {

struct Insen;

struct YosenStars {
  std::string north;   // head, from the year stem
  std::string center;  // chest, from the month-branch hidden stem: the 中心星
  std::string south;   // belly, from the month stem
  std::string east;    // left hand, from the day-branch hidden stem
  std::string west;    // right hand, from the year-branch hidden stem
  friend bool operator==(const YosenStars&, const YosenStars&) = default;
};

struct YosenJusei {
  std::string early;   // year branch
  std::string middle;  // day branch
  std::string late;    // month branch
  friend bool operator==(const YosenJusei&, const YosenJusei&) = default;
};

struct Yosen {
  YosenStars stars;
  YosenJusei jusei;
  friend bool operator==(const Yosen&, const Yosen&) = default;
};

Yosen computeYosen(const Insen& insen);

// Position vocabulary shared with the reading texts.
struct YosenPosition {
  std::string_view key;
  std::string_view name;
  std::string_view domain;
};
inline constexpr std::array<YosenPosition, 7> kYosenPositions{{
    {"north", "頭（北）", "目上・両親との関わり方"},
    {"south", "腹（南）", "目下・子供・部下との関わり方"},
    {"east", "左手（東）", "社会・仕事での顔"},
    {"west", "右手（西）", "家庭・パートナーへの顔"},
    {"early", "初年期", "幼少〜青年期の過ごし方"},
    {"middle", "中年期", "働き盛り・家庭を築く時期"},
    {"late", "晩年期", "人生の締めくくり方"},
}};

const YosenPosition* findYosenPosition(std::string_view key);

}  // namespace vespera
