#pragma once
// Small builders shared by the engine tests: pillars by their labels and charts by their births.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/kanshi.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/school.hpp"
#include "vespera/symbols.hpp"

namespace vespera::testing {

// "庚午" → its pillar; a label that is not a valid pair fails the test that wrote it.
inline Pillar pillar(std::string_view label) {
  constexpr std::size_t kCharBytes = 3;
  const auto stem = stemIndexOf(label.substr(0, kCharBytes));
  const auto branch = branchIndexOf(label.substr(kCharBytes));
  const auto index = stem && branch ? pairIndex(*stem, *branch) : std::nullopt;
  EXPECT_TRUE(index.has_value()) << label;
  return kanshiFromIndex(index.value_or(0));
}

inline ByPillar<Pillar> pillars(std::string_view year, std::string_view month, std::string_view day) {
  return {.year = pillar(year), .month = pillar(month), .day = pillar(day)};
}

// Only the pillars: enough for everything that reads stems and branches but not hidden stems.
inline Insen insenOf(std::string_view year, std::string_view month, std::string_view day) {
  Insen insen;
  insen.pillars = pillars(year, month, day);
  return insen;
}

inline std::string stemName(int stem) { return std::string(kStemNames.at(stem)); }

inline std::vector<std::string> stemNames(const std::vector<int>& stems) {
  std::vector<std::string> names;
  for (int stem : stems) names.push_back(stemName(stem));
  return names;
}

inline ChartInput birth(int y, int m, int d, int hour = 12, int minute = 0, Gender gender = Gender::female) {
  return {.date = {.year = y, .month = m, .day = d},
          .time = TimeOfDay{.hour = hour, .minute = minute},
          .gender = gender,
          .name = ""};
}

inline const School& takao() { return *findSchool("takao-standard"); }
inline const School& shugakuin() { return *findSchool("shugakuin"); }

inline Meishiki chartOf(const ChartInput& input, const School& school = takao()) {
  return computeMeishiki(input, school, calendarIndex());
}

// 1990-06-15 12:00, female, takao-standard: 庚午・壬午・辛亥, hidden stems 己・己・甲.
inline const Meishiki& defaultChart() {
  static const Meishiki chart = chartOf(defaultChartInput());
  return chart;
}

}  // namespace vespera::testing
