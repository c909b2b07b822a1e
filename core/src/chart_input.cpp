/*
 * Supplies the default chart input (noon, female, empty name) and maps Gender to and from text
 * ids; parseGender rejects any other id, and genderId calls every non-male value female.
 */
#include "vespera/chart_input.hpp"

namespace vespera {

ChartInput defaultChartInput() {
  return ChartInput{.date = {.year = 1990, .month = 6, .day = 15},
                    .time = TimeOfDay{.hour = 12, .minute = 0},
                    .gender = Gender::female,
                    .name = ""};
}

std::string_view genderId(Gender gender) { return gender == Gender::male ? "male" : "female"; }

std::optional<Gender> parseGender(std::string_view id) {
  if (id == "male") return Gender::male;
  if (id == "female") return Gender::female;
  return std::nullopt;
}

}  // namespace vespera
