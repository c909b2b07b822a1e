/*
 * Holds a fixed registry of two calculation schools and finds them by id. Both share the year
 * boundary, minute precision, standard zokan table and noon fallback. They differ in ritsuun
 * rounding and in whether the term's own day counts as zero or one.
 */
#include "vespera/school.hpp"

#include <array>

namespace vespera {
namespace {

const std::array<School, 2>& registry() {
  // A function-local static built on first call; spans and pointers into it stay valid for the
  // rest of the program.
  static const std::array<School, 2> schools{{
      {.id = "takao-standard",
       .label = "高尾学館式（標準）",
       .yearBoundary = "risshun",
       .setsuiriPrecision = "minute",
       .zokanTable = standardZokanTable(),
       .unknownTimeFallback = {.hour = 12, .minute = 0},
       .ritsuunRounding = "round",
       .zokanDayCount = "sameDayZero"},
      {.id = "shugakuin",
       .label = "朱学院式",
       .yearBoundary = "risshun",
       .setsuiriPrecision = "minute",
       .zokanTable = standardZokanTable(),
       .unknownTimeFallback = {.hour = 12, .minute = 0},
       .ritsuunRounding = "ceil",
       .zokanDayCount = "sameDayOne"},
  }};
  return schools;
}

}  // namespace

std::span<const School> schoolRegistry() { return registry(); }

// A linear scan; an unknown id gives nullptr, which callers must check.
const School* findSchool(std::string_view id) {
  for (const School& school : registry())
    if (school.id == id) return &school;
  return nullptr;
}

}  // namespace vespera
