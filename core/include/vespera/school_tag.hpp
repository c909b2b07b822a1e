#pragma once
// The register's per-school tags: the day stem and the special patterns of a chart, for every school.

#include <string>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/school.hpp"

namespace vespera {

struct SchoolTag {
  std::string nikkan;                  // the day stem character (甲…癸); empty when the chart failed
  std::vector<std::string> kakuryoku;  // the names of the chart's special patterns, in the chart's order
  friend bool operator==(const SchoolTag&, const SchoolTag&) = default;
};

// The tag of one birth under one school: the same day stem and patterns computeMeishiki gives, without
// the reading texts. Never throws: a date that is not a birth date or lies outside the calendar data
// gives the empty tag.
SchoolTag schoolTag(const ChartInput& input, const School& school, const CalendarIndex& index);

}  // namespace vespera
