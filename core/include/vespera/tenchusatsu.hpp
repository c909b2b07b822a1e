#pragma once
// 天中殺: the two branches each decade of the sixty-cycle leaves without a stem.

#include <array>
#include <string>
#include <string_view>

#include "vespera/kanshi.hpp"

namespace vespera {

struct Insen;

struct Tenchusatsu {
  std::string group;              // "戌亥" … "子丑"
  std::array<int, 2> branches{};  // in the order of the name
  bool hasBirthYear = false;      // 生年中殺
  bool hasBirthMonth = false;     // 生月中殺
  friend bool operator==(const Tenchusatsu&, const Tenchusatsu&) = default;
};

inline constexpr std::array<std::string_view, 6> kTenchusatsuGroups{
    "戌亥", "申酉", "午未", "辰巳", "寅卯", "子丑"};

Tenchusatsu tenchusatsuOfDay(const Pillar& day);
Tenchusatsu computeTenchusatsu(const Insen& insen);

constexpr bool isVoidBranch(const Tenchusatsu& t, int branch) {
  return branch == t.branches[0] || branch == t.branches[1];
}

// 日座天中殺: the day pillars 甲戌 and 乙亥 sit on their own void.
constexpr bool isNichizaTenchusatsu(int dayIndex) { return dayIndex == 10 || dayIndex == 11; }

}  // namespace vespera
