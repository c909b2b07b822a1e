/*
 * Checks the suuriho numbers. Six rows, three stems and three hidden stems, are each scored
 * against the three branches and summed into a subtotal. Subtotals are grouped into per-phase
 * totals in 木火土金水 order, with a grand total and a dominant phase. In these cases ties go to the
 * earlier phase in that order. The month hidden-stem row depends on the school.
 */
#include <gtest/gtest.h>

#include <array>

#include "chart_fixtures.hpp"
#include "vespera/suuriho.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::chartOf;

TEST(Suuriho, DefaultChartBreakdown) {
  const Suuriho& s = testing::defaultChart().suuriho;
  // Each stem walks its own twelve stages: 庚, 壬, 辛, 己, 己, 甲 against 午, 午, 亥.
  const SuurihoRow expected[] = {
      {"yearKan", 6, "金", {7, 7, 4}, 18},     {"monthKan", 8, "水", {3, 3, 11}, 17},
      {"dayKan", 7, "金", {4, 4, 7}, 15},      {"yearZokan", 5, "土", {11, 11, 3}, 25},
      {"monthZokan", 5, "土", {11, 11, 3}, 25}, {"dayZokan", 0, "木", {2, 2, 9}, 13},
  };
  ASSERT_EQ(s.breakdown.size(), std::size(expected));
  for (std::size_t i = 0; i < s.breakdown.size(); ++i) EXPECT_EQ(s.breakdown[i], expected[i]) << i;
  // Sums by phase: 木 13 (dayZokan), 火 0, 土 25 + 25 = 50, 金 18 + 15 = 33, 水 17, for a total of 113.
  EXPECT_EQ(s.byGogyo, (std::array<int, 5>{13, 0, 50, 33, 17}));
  EXPECT_EQ(s.total, 113);
  EXPECT_EQ(s.dominant, "土");
}

TEST(Suuriho, TotalsAndTiesForTheDominantPhase) {
  struct Case {
    const char* what;
    ChartInput input;
    std::array<int, 5> byGogyo;  // 木 火 土 金 水
    const char* dominant;
  };
  // Each tie case expects the phase that comes first in 木火土金水 order, such as 土 over 水 at 38 each.
  const Case cases[] = {
      {"木 = 火 = 土 go to 木", birth(1964, 3, 21), {52, 52, 52, 0, 0}, "木"},   // 甲辰・丁卯・己巳
      {"金 = 水 go to 金", birth(1960, 5, 14), {0, 23, 0, 38, 38}, "金"},        // 庚子・辛巳・壬寅
      {"土 = 水 go to 土", birth(1960, 2, 24), {20, 0, 38, 10, 38}, "土"},       // 庚子・戊寅・壬午
      {"a clear maximum late in the order", birth(1960, 1, 1), {0, 7, 12, 0, 103}, "水"},  // 己亥・丙子・戊子
      {"従生格 chart", birth(1950, 2, 4), {0, 42, 63, 17, 0}, "土"},             // 己丑・丁丑・庚午
  };
  for (const Case& c : cases) {
    const Suuriho s = chartOf(c.input).suuriho;
    EXPECT_EQ(s.byGogyo, c.byGogyo) << c.what;
    EXPECT_EQ(s.total, c.byGogyo[0] + c.byGogyo[1] + c.byGogyo[2] + c.byGogyo[3] + c.byGogyo[4]) << c.what;
    EXPECT_EQ(s.dominant, c.dominant) << c.what;
    // The subtotals of the six rows must add up to the same total as the phase sums.
    int subtotals = 0;
    for (const SuurihoRow& row : s.breakdown) subtotals += row.subtotal;
    EXPECT_EQ(subtotals, s.total) << c.what;
  }
}

TEST(Suuriho, MonthRowFollowsTheHiddenStemOfTheSchool) {
  // 1990-01-14: the month hidden stem of 丑 is 癸 under one school and 辛 under the other.
  const Suuriho takaoResult = chartOf(birth(1990, 1, 14)).suuriho;
  const Suuriho shugakuinResult = chartOf(birth(1990, 1, 14), testing::shugakuin()).suuriho;
  ASSERT_EQ(takaoResult.breakdown.size(), 6u);
  // Row 4 is monthZokan; the hidden stem is 9 (水) under takao and 7 (金) under shugakuin, and that
  // changes the phase sums.
  EXPECT_EQ(takaoResult.breakdown[4].kan, 9);
  EXPECT_EQ(takaoResult.breakdown[4].gogyo, "水");
  EXPECT_EQ(shugakuinResult.breakdown[4].kan, 7);
  EXPECT_EQ(shugakuinResult.breakdown[4].gogyo, "金");
  EXPECT_NE(takaoResult.byGogyo, shugakuinResult.byGogyo);
}

}  // namespace
}  // namespace vespera
