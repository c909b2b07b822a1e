/*
 * Tests the ten-year cycle computation. Each test builds a chart from a birth input under a school
 * and passes it, with the calendar index, to computeDaiun. It then checks the direction, the
 * starting age, the cycle pillars, the void cycles and the kake classification. The table-driven
 * test runs every case under both the takao and shugakuin schools, which round the starting age
 * differently. It also checks what every result must keep: pillars step one index per cycle away
 * from the month pillar, ages step by ten, and the last cycle starts at or before age 100.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/bundle.hpp"
#include "vespera/daiun.hpp"
#include "vespera/error.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;
using testing::pillar;

// Builds the chart under the same school that is then given to computeDaiun, so chart and cycle
// settings agree; the unknown-time test calls computeDaiun directly when it needs them to differ.
Daiun daiunOf(const ChartInput& input, const School& school) {
  return computeDaiun(chartOf(input, school), school, calendarIndex());
}

// The default chart under takao runs backward from its month pillar 壬午, so the first cycle is the
// pillar one index before it, 辛巳, and each later cycle steps back one more.
TEST(Daiun, DefaultChartCycles) {
  const Meishiki& m = testing::defaultChart();
  const Daiun d = computeDaiun(m, testing::takao(), calendarIndex());
  EXPECT_EQ(d.direction, "backward");
  EXPECT_EQ(d.ritsuun, 3);
  EXPECT_EQ(d.preRitsuun, pillar("壬午"));
  const char* labels[] = {"辛巳", "庚辰", "己卯", "戊寅", "丁丑", "丙子", "乙亥", "甲戌", "癸酉", "壬申"};
  ASSERT_EQ(d.periods.size(), std::size(labels));
  for (std::size_t n = 0; n < d.periods.size(); ++n) {
    EXPECT_EQ(d.periods[n].kanshi, pillar(labels[n])) << n;
    // Start ages are the starting age plus ten per cycle: with ritsuun 3, cycle 0 starts at 3 and
    // cycle 9 at 93.
    EXPECT_EQ(d.periods[n].startAge, 3 + 10 * static_cast<int>(n)) << n;
    EXPECT_EQ(d.periods[n].isTenchusatsu, n == 2 || n == 3) << n;  // 己卯 and 戊寅 in the 寅卯 void
  }
  EXPECT_EQ(d.tenchusatsuPeriodIndices, (std::vector<int>{2, 3}));
  EXPECT_EQ(d.periods[0].shusei, "貫索星");
  EXPECT_EQ(d.periods[0].jusei, "天極星");
  // 辛巳 meets the day pillar 辛亥 with equal stems and clashing branches.
  EXPECT_EQ(d.periods[0].isohou, (std::vector<GuestRelation>{{"納音", {"guest", "day"}, std::nullopt}}));
  // Rather than spelling out the second cycle's relations, this compares them with guestRelations
  // of the chart's 陰占 and that cycle's pillar, so each period's isohou must come from the same
  // relation reading.
  EXPECT_EQ(d.periods[1].isohou, guestRelations(m.insen, pillar("庚辰")));
  // The designated initializer leaves every other flag false, so this also asserts that no other
  // kake flag is set.
  EXPECT_EQ(d.kake.flags, (KakeFlags{.natchinWithDay = true}));
  EXPECT_EQ(d.kake.type, "kakeagari");
}

// One expected result per birth. The starting age is given per school because the same fractional
// years round differently: 22.25 days to the term are 7.4 years, 7 under takao and 8 under
// shugakuin.
struct DaiunCase {
  const char* what;
  ChartInput input;
  const char* direction;
  int ritsuunTakao;
  int ritsuunShugakuin;
  const char* firstCycle;
  std::vector<int> voidCycles;
  KakeFlags flags;
  const char* kake;
};

// In these cases, days to the term divided by three give the years. A result under one year is
// raised to 1, and a birth on the very minute of the term still gives 1.
TEST(Daiun, DirectionStartingAgeAndKake) {
  const Gender f = Gender::female, m = Gender::male;
  const DaiunCase cases[] = {
      {"default chart", birth(1990, 6, 15), "backward", 3, 4, "辛巳", {2, 3}, {.natchinWithDay = true},
       "kakeagari"},
      // 22.25 days to 小暑 1990-07-07 18:00.
      {"default birth as a male", birth(1990, 6, 15, 12, 0, m), "forward", 7, 8, "癸未", {7, 8}, {}, "none"},
      // Exactly 4.5 days after 芒種 1990-06-06 07:46: 1.5 years, halves round up.
      {"half a year rounds up", birth(1990, 6, 10, 19, 46), "backward", 2, 2, "辛巳", {2, 3}, {}, "none"},
      {"under 1.5 days is raised to 1", birth(1990, 6, 7), "backward", 1, 1, "辛巳", {0, 1},
       {.firstPeriodTenchusatsu = true}, "kakeagari"},
      {"the very minute of the term", birth(1990, 6, 6, 7, 46), "backward", 1, 1, "辛巳", {0, 1},
       {.firstPeriodTenchusatsu = true}, "kakeagari"},
      // 甲戌 sits on its own void; the first void cycle is the fifth (position 4).
      {"日座天中殺, void from the fifth cycle", birth(1960, 2, 16, 12, 0, f), "backward", 4, 4, "丁丑", {4, 5},
       {.nichizaTenchusatsu = true}, "kakeagari"},
      {"日座天中殺, void from the sixth cycle", birth(1960, 2, 16, 12, 0, m), "forward", 6, 7, "己卯", {5, 6},
       {.nichizaTenchusatsu = true}, "kakesagari"},
      {"a flag but no void cycle at all", birth(1960, 8, 14, 12, 0, f), "backward", 2, 3, "癸未", {},
       {.nichizaTenchusatsu = true}, "none"},
      {"first cycle void", birth(1960, 8, 14, 12, 0, m), "forward", 8, 9, "乙酉", {0},
       {.firstPeriodTenchusatsu = true, .nichizaTenchusatsu = true}, "kakeagari"},
      // 己 year before 立春 1960, male: backward; 丙子 against 丙申 is a 大半会 of 申子辰.
      {"大半会 with the day pillar", birth(1960, 1, 9, 12, 0, m), "backward", 1, 1, "丙子", {7, 8},
       {.taihankaiWithDay = true}, "kakesagari"},
      {"律音 with the day pillar", birth(1960, 2, 21, 12, 0, m), "forward", 4, 5, "己卯", {5, 6},
       {.ritchinWithDay = true}, "kakesagari"},
  };
  for (const DaiunCase& c : cases) {
    for (const School* school : {&testing::takao(), &testing::shugakuin()}) {
      // Prefixes each failure message with the case and school id, so a failing case names itself.
      const std::string what = std::string(c.what) + " / " + std::string(school->id);
      const Meishiki chart = chartOf(c.input, *school);
      const Daiun d = computeDaiun(chart, *school, calendarIndex());
      EXPECT_EQ(d.direction, c.direction) << what;
      EXPECT_EQ(d.ritsuun, school->id == "shugakuin" ? c.ritsuunShugakuin : c.ritsuunTakao) << what;
      ASSERT_FALSE(d.periods.empty()) << what;
      EXPECT_EQ(d.periods[0].kanshi, pillar(c.firstCycle)) << what;
      EXPECT_EQ(d.tenchusatsuPeriodIndices, c.voidCycles) << what;
      EXPECT_EQ(d.kake.flags, c.flags) << what;
      EXPECT_EQ(d.kake.type, c.kake) << what;
      // preRitsuun, the pillar that holds before the first cycle starts, is always the chart's
      // month pillar.
      EXPECT_EQ(d.preRitsuun, chart.koyomi.monthKanshi) << what;

      // Backward charts subtract one index per cycle. The n + 1 below is there because the first
      // cycle is already one step away from the month pillar.
      const int step = d.direction == "forward" ? 1 : -1;
      for (int n = 0; n < static_cast<int>(d.periods.size()); ++n) {
        const DaiunPeriod& p = d.periods[n];
        EXPECT_EQ(p.startAge, d.ritsuun + 10 * n) << what;
        EXPECT_EQ(p.kanshi, kanshiFromIndex(chart.koyomi.monthKanshi.index + step * (n + 1))) << what;
        // A cycle is void exactly when its branch is one of the chart's void branches, for every
        // cycle and not only those listed in tenchusatsuPeriodIndices.
        EXPECT_EQ(p.isTenchusatsu, isVoidBranch(chart.tenchusatsu, p.kanshi.shi)) << what;
      }
      // Together these bounds say cycles continue up to the last one starting at or before age
      // 100: with ritsuun 3 the last starts at 93, since the next would start at 103.
      EXPECT_LE(d.periods.back().startAge, 100) << what;
      EXPECT_GT(d.periods.back().startAge + 10, 100) << what;
    }
  }
}

// At the term minute the birth already belongs to 癸未, so the first forward cycle is 甲申. Takao
// rounds 10.47 years to 10, giving ten cycles, the last exactly at 100. Shugakuin takes the
// ceiling, 11, which leaves nine cycles ending at 91 because the next would start at 101.
TEST(Daiun, TenAndElevenAsStartingAges) {
  // 小暑 1990-07-07 18:00 to 立秋 1990-08-08 03:46 is 31.41 days: 10.47 years.
  const ChartInput atTerm = birth(1990, 7, 7, 18, 0, Gender::male);
  const Daiun rounded = daiunOf(atTerm, testing::takao());
  EXPECT_EQ(rounded.direction, "forward");
  EXPECT_EQ(rounded.periods[0].kanshi, pillar("甲申"));  // the term minute already belongs to 癸未
  EXPECT_EQ(rounded.ritsuun, 10);
  ASSERT_EQ(rounded.periods.size(), 10u);
  EXPECT_EQ(rounded.periods.back().startAge, 100);

  const Daiun ceiled = daiunOf(atTerm, testing::shugakuin());
  EXPECT_EQ(ceiled.ritsuun, 11);
  ASSERT_EQ(ceiled.periods.size(), 9u);
  EXPECT_EQ(ceiled.periods.back().startAge, 91);
}

// With the rounding set to "floor", 1.5 becomes 1 and 10.47 becomes 10, while 0.39 floors to 0 and
// is then raised to 1; the failure message shows only the birth day, which differs in all four
// cases.
TEST(Daiun, OtherRoundingNamesRoundDown) {
  School floorSchool = testing::takao();
  floorSchool.ritsuunRounding = "floor";
  struct Case { ChartInput input; int ritsuun; };
  for (const Case& c : {Case{birth(1990, 6, 10, 19, 46), 1},   // 1.5 years
                        Case{birth(1990, 6, 15), 3},           // 3.06
                        Case{birth(1990, 6, 7), 1},            // 0.39, raised
                        Case{birth(1990, 7, 7, 18, 0, Gender::male), 10}})
    EXPECT_EQ(daiunOf(c.input, floorSchool).ritsuun, c.ritsuun) << c.input.date.day;
}

// With no time of day, the distance is measured from the school's fallback time, so under
// shugakuin the timeless birth matches an explicit noon birth and not a midnight one.
TEST(Daiun, UnknownTimeIsMeasuredFromNoon) {
  // 芒種 1990-06-06 07:46: from noon of the 9th 3.18 days (ceil 2), from midnight 2.68 (ceil 1).
  ChartInput noTime = birth(1990, 6, 9);
  noTime.time.reset();
  EXPECT_EQ(daiunOf(noTime, testing::shugakuin()).ritsuun, 2);
  EXPECT_EQ(daiunOf(birth(1990, 6, 9, 12, 0), testing::shugakuin()).ritsuun, 2);
  EXPECT_EQ(daiunOf(birth(1990, 6, 9, 0, 0), testing::shugakuin()).ritsuun, 1);

  School lateFallback = testing::shugakuin();
  lateFallback.unknownTimeFallback = {.hour = 0, .minute = 0};
  // The chart uses shugakuin's noon fallback, but computeDaiun gets a midnight one and the result
  // follows it: the fallback is read from the school given to computeDaiun.
  EXPECT_EQ(computeDaiun(chartOf(noTime, testing::shugakuin()), lateFallback, calendarIndex()).ritsuun, 1);
}

// A forward run needs the next term after the birth. Past the last term of the table, computeDaiun
// throws EngineError, and ADD_FAILURE fires if it returns instead.
TEST(Daiun, NoTermAfterTheLastOneOfTheCalendar) {
  // 2069 is a 己 year, so a female birth runs forward past the last 大雪 of the table.
  const ChartInput late = birth(2070, 1, 10);
  const Meishiki chart = chartOf(late);
  try {
    computeDaiun(chart, testing::takao(), calendarIndex());
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "立運計算: 暦データの範囲外です");
  }
  // computeBundle does not throw here: it reports the same message as an error beside an empty
  // bundle.
  const BundleResult result = computeBundle(late, "takao-standard", {}, Tone::standard, 2025);
  EXPECT_FALSE(result.bundle.has_value());
  EXPECT_EQ(result.error, "立運計算: 暦データの範囲外です");

  // Backward, the same birth still finds its term.
  ChartInput male = late;
  male.gender = Gender::male;
  // A backward run needs only the preceding term, which the table holds, so no error is raised.
  EXPECT_EQ(computeDaiun(chartOf(male), testing::takao(), calendarIndex()).direction, "backward");
}

}  // namespace
}  // namespace vespera
