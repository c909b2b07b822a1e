#pragma once
// 大運: the ten-year luck cycles from the starting age (立運) on.

#include <string>
#include <string_view>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/isohou.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/school.hpp"

namespace vespera {

struct Meishiki;

struct DaiunPeriod {
  Pillar kanshi;
  int startAge = 0;  // the cycle covers startAge … startAge + 9
  std::string shusei;
  std::string jusei;
  std::vector<GuestRelation> isohou;
  bool isTenchusatsu = false;
};

struct KakeFlags {
  bool firstPeriodTenchusatsu = false;
  bool nichizaTenchusatsu = false;
  bool taihankaiWithDay = false;
  bool ritchinWithDay = false;
  bool natchinWithDay = false;
  friend bool operator==(const KakeFlags&, const KakeFlags&) = default;
};

struct Kake {
  std::string type = "none";  // "kakeagari", "kakesagari" or "none"
  KakeFlags flags;
};

struct Daiun {
  std::string direction;  // "forward" or "backward"
  int ritsuun = 1;
  Pillar preRitsuun;      // the natal month pillar, governing ages 0 … ritsuun − 1
  std::vector<DaiunPeriod> periods;
  std::vector<int> tenchusatsuPeriodIndices;
  Kake kake;
};

// Throws EngineError("立運計算: 暦データの範囲外です") when no reference term exists.
Daiun computeDaiun(const Meishiki& meishiki, const School& school, const CalendarIndex& index);

}  // namespace vespera
