#pragma once
// The birth data of one chart.

#include <optional>
#include <string>
#include <string_view>

#include "vespera/school.hpp"

namespace vespera {

enum class Gender { male, female };

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

struct ChartInput {
  CivilDate date;
  std::optional<TimeOfDay> time;  // absent: the birth time is not known
  Gender gender = Gender::female;
  std::string name;  // never used in computation
  friend bool operator==(const ChartInput&, const ChartInput&) = default;
};

// The workspace opens on this birth: 1990-06-15 12:00, female, no name.
ChartInput defaultChartInput();

std::string_view genderId(Gender gender);
std::optional<Gender> parseGender(std::string_view id);

}  // namespace vespera
