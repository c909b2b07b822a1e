/*
 * Checks that schoolTag, which yields only the day stem name and the pattern names, agrees with
 * the full chart from chartOf under both schools across a sweep of births. It also checks that
 * births which cannot be charted give the empty tag. Finally it checks that the schoolTags engine
 * command tags several JSON records in one call, giving one result per input keyed by school id.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chart_fixtures.hpp"
#include "vespera/entry.hpp"
#include "vespera/school_tag.hpp"

namespace vespera {
namespace {

using namespace vespera::testing;

// Keeps the chart's pattern order, so the comparison also checks that the tag lists patterns in
// the same order.
std::vector<std::string> patternNames(const Meishiki& m) {
  std::vector<std::string> names;
  for (const Kakukyoku& k : m.kakukyoku) names.push_back(k.name);
  return names;
}

// The tag skips the reading texts; it must still agree with the whole chart for every birth.
TEST(SchoolTag, AgreesWithTheWholeChartUnderEverySchool) {
  int compared = 0;
  // Years 1898–2067 in steps of 3, every month, and days that exist in every month; hour and
  // minute are derived from the date so times vary. For example, 1898-01-01 gives hour 1900 % 24 =
  // 4 and minute 1898 % 60 = 38.
  for (int y = 1898; y <= 2067; y += 3)
    for (int m = 1; m <= 12; m += 1)
      for (int d : {1, 5, 9, 17, 28}) {
        const ChartInput input = birth(y, m, d, (y + m + d) % 24, (y * m) % 60);
        for (const School* school : {&takao(), &shugakuin()}) {
          const Meishiki chart = chartOf(input, *school);
          const SchoolTag tag = schoolTag(input, *school, calendarIndex());
          ASSERT_EQ(tag.nikkan, stemName(chart.insen.pillars.day.kan)) << y << "-" << m << "-" << d;
          ASSERT_EQ(tag.kakuryoku, patternNames(chart)) << y << "-" << m << "-" << d << " " << school->id;
          // Counts only non-empty pattern lists, so the check below proves the sweep compared real
          // patterns rather than pairs of empty lists.
          if (!tag.kakuryoku.empty()) ++compared;
        }
      }
  EXPECT_GT(compared, 0);  // the sweep reaches charts that have patterns
}

TEST(SchoolTag, BirthsThatCannotBeChartedGiveTheEmptyTag) {
  ChartInput unknownTime = birth(1990, 6, 15);
  // Without a birth time the day stem is still found (辛 for 1990-06-15).
  unknownTime.time.reset();
  EXPECT_EQ(schoolTag(unknownTime, takao(), calendarIndex()).nikkan, "辛");
  // An impossible day (Feb 30), years 1850 and 2100, and month 13 all give a default SchoolTag
  // with empty fields.
  for (const ChartInput& input : {birth(1990, 2, 30), birth(1850, 5, 1), birth(2100, 12, 1), birth(1990, 13, 1)})
    EXPECT_EQ(schoolTag(input, takao(), calendarIndex()), SchoolTag{}) << input.date.year << "-" << input.date.month;
}

TEST(SchoolTag, EntryTagsManyRecordsInOneCall) {
  using nlohmann::json;
  const json good = {{"date", {{"year", 1990}, {"month", 6}, {"day", 15}}}, {"time", {{"hour", 12}, {"minute", 0}}},
                     {"gender", "female"}, {"name", ""}};
  const json outside = {{"date", {{"year", 1850}, {"month", 1}, {"day", 1}}}, {"gender", "male"}, {"name", ""}};
  const json unreadable = {{"date", "1990-06-15"}};
  // The third record has a string date and cannot be read, yet the result still holds three
  // entries: a bad record yields an empty tag instead of failing the whole call.
  const json r = json::parse(callEngine(json{{"cmd", "schoolTags"}, {"args", {{"inputs", {good, outside, unreadable}}}}}.dump()));
  ASSERT_TRUE(r.contains("ok")) << r.dump();
  ASSERT_EQ(r["ok"].size(), 3u);
  for (const char* school : {"takao-standard", "shugakuin"}) {
    EXPECT_EQ(r["ok"][0][school]["nikkan"], "辛") << school;  // 1990-06-15: day pillar 辛亥
    for (int i : {1, 2}) {
      EXPECT_EQ(r["ok"][i][school]["nikkan"], "") << i;
      EXPECT_TRUE(r["ok"][i][school]["kakuryoku"].empty()) << i;
    }
  }
  // With no inputs array the whole call returns an error object rather than an ok list.
  EXPECT_TRUE(json::parse(callEngine(R"({"cmd":"schoolTags","args":{}})")).contains("error"));
}

}  // namespace
}  // namespace vespera
