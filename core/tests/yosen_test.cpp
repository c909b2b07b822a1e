/*
 * Checks the stars and jusei derived from a chart's three pillars, and the void (tenchusatsu)
 * group that each day pillar falls in. The tests are table driven, and each case's `what` label is
 * streamed into every failed expectation so a failure names its case. Charts come from the fixture
 * helpers: birth dates go through chartOf, and pillar strings go through insenOf or pillar. The
 * first two tests also cross-check the value a chart stores against the standalone compute
 * function, so the two routes must agree.
 */
#include <gtest/gtest.h>

#include "chart_fixtures.hpp"
#include "vespera/symbols.hpp"
#include "vespera/tenchusatsu.hpp"
#include "vespera/yosen.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;
using testing::insenOf;
using testing::pillar;

// One expected outcome: five stars and three jusei for the chart born on `input`, labelled by
// `what` in failure output.
struct YosenCase {
  const char* what;
  ChartInput input;
  YosenStars stars;
  YosenJusei jusei;
};

TEST(Yosen, StarsOfEachPositionSeenFromTheDayStem) {
  const YosenCase cases[] = {
      // 庚午・壬午・辛亥, hidden 己・己・甲: 龍高星 twice, 天胡星 twice, nothing deduplicated.
      {"default chart", birth(1990, 6, 15),
       {"石門星", "龍高星", "調舒星", "司禄星", "龍高星"}, {"天胡星", "天恍星", "天胡星"}},
      // 己亥・丙子・庚寅, hidden 壬・癸・甲: all eight positions differ, so no two can be swapped unseen.
      {"eight different stars", birth(1960, 1, 3),
       {"玉堂星", "調舒星", "車騎星", "禄存星", "鳳閣星"}, {"天胡星", "天馳星", "天極星"}},
      // 己亥・丙子・己丑: the year stem is the day stem itself.
      {"year stem equals day stem", birth(1960, 1, 2),
       {"貫索星", "禄存星", "玉堂星", "貫索星", "司禄星"}, {"天報星", "天庫星", "天馳星"}},
  };
  for (const YosenCase& c : cases) {
    // chartOf builds the whole chart, so the stars are first checked as the chart stores them and
    // then recomputed from its pillars alone.
    const Meishiki m = chartOf(c.input);
    EXPECT_EQ(m.yosen.stars, c.stars) << c.what;
    EXPECT_EQ(m.yosen.jusei, c.jusei) << c.what;
    // This fails whenever the stored yosen differs from what the three pillars alone give.
    EXPECT_EQ(computeYosen(m.insen), m.yosen) << c.what;
  }
}

// Expected void for a set of pillars: the group name, its two branch indices in 0–11, and whether
// the year and month branches fall inside it.
struct VoidCase {
  const char* what;
  Insen insen;
  const char* group;
  std::array<int, 2> branches;
  bool hasBirthYear;
  bool hasBirthMonth;
};

TEST(Tenchusatsu, GroupAndBirthVoids) {
  const VoidCase cases[] = {
      {"default chart", insenOf("庚午", "壬午", "辛亥"), "寅卯", {2, 3}, false, false},
      {"first decade, year and month in void", insenOf("庚戌", "丙戌", "甲子"), "戌亥", {10, 11}, true, true},
      {"last of the first decade", insenOf("庚午", "壬午", "癸酉"), "戌亥", {10, 11}, false, false},
      {"first of the second decade", insenOf("庚午", "壬午", "甲戌"), "申酉", {8, 9}, false, false},
      {"month in void", insenOf("庚午", "丁丑", "癸亥"), "子丑", {0, 1}, false, true},
      {"year in void only", insenOf("庚子", "壬午", "癸亥"), "子丑", {0, 1}, true, false},
      {"third decade", insenOf("庚午", "壬午", "甲申"), "午未", {6, 7}, true, true},
      {"fourth decade", insenOf("甲辰", "己巳", "癸卯"), "辰巳", {4, 5}, true, true},
  };
  for (const VoidCase& c : cases) {
    // The full computation needs the year and month pillars to set the two flags, but the group
    // itself must follow from the day pillar, as the last check confirms.
    const Tenchusatsu t = computeTenchusatsu(c.insen);
    EXPECT_EQ(t.group, c.group) << c.what;
    EXPECT_EQ(t.branches, c.branches) << c.what;
    EXPECT_EQ(t.hasBirthYear, c.hasBirthYear) << c.what;
    EXPECT_EQ(t.hasBirthMonth, c.hasBirthMonth) << c.what;
    EXPECT_EQ(tenchusatsuOfDay(c.insen.pillars.day).group, c.group) << c.what;
  }
}

TEST(Tenchusatsu, TheChartCarriesTheRecordOfItsDayPillar) {
  // The default fixture chart has no birth voids; the second chart shows hasBirthMonth set on a
  // chart built from a date rather than from given pillars.
  const Tenchusatsu& t = testing::defaultChart().tenchusatsu;
  EXPECT_EQ(t.group, "寅卯");
  EXPECT_FALSE(t.hasBirthYear);
  EXPECT_FALSE(t.hasBirthMonth);
  // 1960-08-14: 庚子・甲申・甲戌, the month 申 lies in the day's own 申酉 void.
  const Tenchusatsu month = chartOf(birth(1960, 8, 14)).tenchusatsu;
  EXPECT_EQ(month.group, "申酉");
  EXPECT_FALSE(month.hasBirthYear);
  EXPECT_TRUE(month.hasBirthMonth);
}

TEST(Tenchusatsu, VoidBranchesAndTheNichizaSet) {
  // For 辛亥 only branches 2 and 3 are void, which agrees with the 寅卯 group and {2, 3} expected for
  // the default chart's same day pillar.
  const Tenchusatsu t = tenchusatsuOfDay(pillar("辛亥"));
  for (int branch = 0; branch < 12; ++branch)
    EXPECT_EQ(isVoidBranch(t, branch), branch == 2 || branch == 3) << kBranchNames[branch];
  // Walks all 60 day indices: only 10 and 11 count as nichiza, and for each index the branch day %
  // 12 is checked against that day's own void.
  for (int day = 0; day < 60; ++day) {
    EXPECT_EQ(isNichizaTenchusatsu(day), day == 10 || day == 11) << day;
    // The day branch never falls in its own decade's void.
    EXPECT_FALSE(isVoidBranch(tenchusatsuOfDay(kanshiFromIndex(day)), day % 12)) << day;
  }
}

}  // namespace
}  // namespace vespera
