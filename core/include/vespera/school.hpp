#pragma once
// Calculation schools (流派). The shipped two differ only in 立運 rounding and the day count.

#include <span>
#include <string_view>

#include "vespera/zokan.hpp"

namespace vespera {

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

struct School {
  std::string_view id;
  std::string_view label;
  std::string_view yearBoundary;       // declared only; the year always begins at 立春
  std::string_view setsuiriPrecision;  // "minute" compares instants, anything else dates
  ZokanTable zokanTable;
  TimeOfDay unknownTimeFallback;
  std::string_view ritsuunRounding;    // "round", "ceil", otherwise down
  std::string_view zokanDayCount;      // "sameDayZero" or "sameDayOne"
};

inline constexpr std::string_view kDefaultSchoolId = "takao-standard";

// In selector order: takao-standard first, shugakuin second.
std::span<const School> schoolRegistry();

const School* findSchool(std::string_view id);

}  // namespace vespera
