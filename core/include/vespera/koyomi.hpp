#pragma once
// Turning a birth into the three pillars, the governing term and the day count.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/school.hpp"

namespace vespera {

struct GoverningSekki {
  std::string name;
  std::int64_t atMs = 0;
};

struct Koyomi {
  Pillar yearKanshi;
  Pillar monthKanshi;
  Pillar dayKanshi;
  int daysFromSetsuiri = 1;
  GoverningSekki governingSekki;
  int setsunen = 0;
};

struct BirthMoment {
  int year = 0;
  int month = 0;
  int day = 0;
  std::optional<int> hour;
  std::optional<int> minute;
};

struct KoyomiResult {
  Koyomi koyomi;
  std::vector<std::string> warnings;
};

// Throws EngineError with the range message when the birth lies outside the calendar data.
KoyomiResult resolveKoyomi(const BirthMoment& birth, const School& school,
                           const CalendarIndex& index);

}  // namespace vespera
