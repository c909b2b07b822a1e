/*
 * Tests partner charts and compareCharts, which compares two charts' pillars. computePartnerChart
 * is run on the default partner and on invalid dates. compareCharts is checked for three results:
 * the board triangles' overlap and relationship type, the relation between the two day stems, and
 * the ordered list of branch matches across the charts. Pillars come from labels through the
 * shared fixtures, or from cycle indices through byIndex when only the board positions matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/compatibility.hpp"

namespace vespera {
namespace {

using testing::birth;
using testing::pillars;

// Takes cycle indices 0 to 59 directly, for cases shaped by board angles rather than by particular
// stems and branches.
ByPillar<Pillar> byIndex(int year, int month, int day) {
  return {.year = kanshiFromIndex(year), .month = kanshiFromIndex(month), .day = kanshiFromIndex(day)};
}

TEST(PartnerChart, DefaultPartner) {
  const ChartInput partner = defaultPartnerInput();
  EXPECT_EQ(partner.date, (CivilDate{1992, 3, 21}));
  EXPECT_EQ(partner.time, (TimeOfDay{12, 0}));
  EXPECT_EQ(partner.gender, Gender::male);
  // The default partner is computed under takao-standard with the compiled calendar, the same way
  // the main chart is.
  const PartnerChartResult result = computePartnerChart(partner, testing::takao(), calendarIndex());
  ASSERT_TRUE(result.meishiki.has_value()) << result.error.value_or("");
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(result.meishiki->insen.pillars, pillars("壬申", "癸卯", "丙申"));
}

// 1992 is a leap year, so February allows 29 days then and 28 in 1993. Day 0 reports the month's
// length, the same as a day past its end.
TEST(PartnerChart, Errors) {
  struct Case { CivilDate date; const char* message; };
  const Case cases[] = {
      {{1992, 13, 1}, "月は1〜12で入力してください"},
      {{1992, 0, 1}, "月は1〜12で入力してください"},
      {{1992, 4, 31}, "1992年4月は30日までです"},
      {{1992, 2, 30}, "1992年2月は29日までです"},
      {{1993, 2, 29}, "1993年2月は28日までです"},
      {{1992, 5, 0}, "1992年5月は31日までです"},
      {{1890, 1, 1}, "暦データの範囲外です: 1890-1-1"},
  };
  for (const Case& c : cases) {
    ChartInput partner = defaultPartnerInput();
    partner.date = c.date;
    const PartnerChartResult result = computePartnerChart(partner, testing::takao(), calendarIndex());
    EXPECT_FALSE(result.meishiki.has_value()) << c.message;
    EXPECT_EQ(result.error, c.message);
  }
}

TEST(CompareCharts, DefaultPair) {
  const CompatibilityResult r =
      compareCharts(pillars("庚午", "壬午", "辛亥"), pillars("壬申", "癸卯", "丙申"), TextOverrides{});
  // The ratio is the overlap divided by person 2's area, the smaller one here: 0.179 / 0.681 ≈
  // 0.263.
  EXPECT_NEAR(r.uchuban.person1Area, 0.985, 0.0005);
  EXPECT_NEAR(r.uchuban.person2Area, 0.681, 0.0005);
  EXPECT_NEAR(r.uchuban.overlapArea, 0.179, 0.0005);
  EXPECT_NEAR(r.uchuban.overlapRatio, 0.263, 0.0005);
  EXPECT_EQ(r.uchuban.relationshipType, "balanced");
  EXPECT_EQ(relationshipTypeLabel(r.uchuban.relationshipType), "調和型");
  EXPECT_EQ(r.uchuban.overlapPolygon.size(), 4u);
  EXPECT_NEAR(r.uchuban.person1.triangle.area, r.uchuban.person1Area, 1e-12);
  EXPECT_NEAR(r.uchuban.person2.angles.day, 102, 1e-12);  // 丙申 is index 32

  // 辛 and 丙 form 干合, and that relation is reported even though 火 controls 金.
  EXPECT_EQ(r.nikkanRelation.type, "kangou");
  EXPECT_EQ(r.nikkanRelation.label, "干合");
  EXPECT_EQ(r.nikkanRelation.detail, "辛（金）× 丙（火）／一つに溶け合う組み合わせ");

  struct Match { const char* combination; MatchType type; const char* name; bool houshoukyu; };
  // The order of the matches is part of what is checked. isHoushoukyu is true only when both sides
  // include 日支.
  const Match expected[] = {
      {"日支-日支", MatchType::sanpou, "害", true},    {"日支-月支", MatchType::gohou, "半会", false},
      {"年支-月支", MatchType::sanpou, "破", false},   {"月支-月支", MatchType::sanpou, "破", false},
      {"日支-年支", MatchType::sanpou, "害", false},
  };
  ASSERT_EQ(r.ihouhoMatches.size(), std::size(expected));
  for (std::size_t i = 0; i < r.ihouhoMatches.size(); ++i) {
    const CrossMatch& m = r.ihouhoMatches[i];
    EXPECT_EQ(m.combination, expected[i].combination) << i;
    EXPECT_EQ(m.type, expected[i].type) << i;
    EXPECT_EQ(m.name, expected[i].name) << i;
    EXPECT_EQ(m.isHoushoukyu, expected[i].houshoukyu) << i;
  }
}

// One cross-match case: a label for failure messages, both charts, and the matches expected in
// order.
struct CrossCase {
  const char* what;
  ByPillar<Pillar> person1;
  ByPillar<Pillar> person2;
  std::vector<CrossMatch> expected;
};

// A three-branch group may be split across the two charts, and a side holding several branches
// joins them with ・. A single pair of branches can yield several matches, such as 天剋地冲 and 刑 for
// 丙寅 against 壬申.
TEST(CompareCharts, CrossRelationsIncludingGroupsAcrossTheCharts) {
  const MatchType go = MatchType::gohou, san = MatchType::sanpou;
  const CrossCase cases[] = {
      {"three 午 and 寅 against 戌", pillars("甲寅", "甲午", "丙午"), pillars("甲子", "乙丑", "丙戌"),
       {{"日支-日支", go, "大半会", true}, {"年支・日支-日支", go, "三合会局", true},
        {"月支-日支", go, "半会", false}, {"年支・月支-日支", go, "三合会局", false},
        {"月支-年支", san, "対冲", false},  // equal stems 甲 and 甲 still clash here
        {"月支-月支", san, "害", false}, {"日支-年支", san, "対冲", false}, {"日支-月支", san, "害", false}}},
      // The partner holds two branches of the group: the single side is written first.
      {"partner completes 申子辰", pillars("甲午", "丙寅", "戊辰"), pillars("甲午", "壬申", "庚子"),
       {{"日支-日支", go, "半会", true}, {"日支-月支・日支", go, "三合会局", true},
        {"月支-年支", go, "半会", false}, {"年支-年支", san, "刑", false}, {"年支-日支", san, "天剋地冲", false},
        {"月支-月支", san, "天剋地冲", false}, {"月支-月支", san, "刑", false}}},
  };
  for (const CrossCase& c : cases) {
    const std::vector<CrossMatch> got = compareCharts(c.person1, c.person2, TextOverrides{}).ihouhoMatches;
    // The lengths are checked first, so a missing or extra match stops the case before the loop
    // indexes past either list.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].combination, c.expected[i].combination) << c.what << " " << i;
      EXPECT_EQ(got[i].type, c.expected[i].type) << c.what << " " << i;
      EXPECT_EQ(got[i].name, c.expected[i].name) << c.what << " " << i;
      EXPECT_EQ(got[i].isHoushoukyu, c.expected[i].isHoushoukyu) << c.what << " " << i;
    }
  }
}

// Each case fixes the overlap area, ratio and type. noOutline marks the cases whose overlap
// polygon must be empty. Triangles that share only an edge have zero area and type none, yet they
// are not required to have an empty outline.
TEST(CompareCharts, OverlapClasses) {
  struct Case {
    const char* what;
    ByPillar<Pillar> person1;
    ByPillar<Pillar> person2;
    double overlapArea, overlapRatio;
    const char* type;
    bool noOutline;
  };
  const Case cases[] = {
      {"identical charts", pillars("庚午", "壬午", "辛亥"), pillars("庚午", "壬午", "辛亥"), 0.985, 1, "focused", false},
      {"the same triangle walked the other way", byIndex(0, 20, 40), byIndex(40, 20, 0), 1.299, 1, "focused",
       false},
      {"just over the focused line", byIndex(0, 20, 40), byIndex(0, 30, 45), 0.607, 0.607, "focused", false},
      {"balanced", byIndex(0, 10, 20), byIndex(10, 30, 50), 0.144, 0.333, "balanced", false},
      {"spread", byIndex(0, 10, 20), byIndex(5, 25, 45), 0.106, 0.244, "spread", false},
      {"triangles that never meet", pillars("甲寅", "甲午", "丙午"), pillars("甲子", "乙丑", "丙戌"), 0, 0, "none",
       true},
      {"sharing only an edge", byIndex(0, 15, 30), byIndex(0, 30, 45), 0, 0, "none", false},
      {"a degenerate first chart", pillars("庚午", "庚午", "辛亥"), pillars("庚午", "壬午", "辛亥"), 0, 0, "none", true},
      {"a degenerate second chart", pillars("庚午", "壬午", "辛亥"), pillars("庚午", "壬午", "庚午"), 0, 0, "none",
       true},
  };
  // Repeating a pillar puts two triangle corners on the same point, so a degenerate chart gets
  // zero overlap and type none.
  for (const Case& c : cases) {
    const UchubanOverlap o = compareCharts(c.person1, c.person2, TextOverrides{}).uchuban;
    EXPECT_NEAR(o.overlapArea, c.overlapArea, 0.0005) << c.what;
    EXPECT_NEAR(o.overlapRatio, c.overlapRatio, 0.0005) << c.what;
    EXPECT_LE(o.overlapRatio, 1.0) << c.what;
    EXPECT_EQ(o.relationshipType, c.type) << c.what;
    if (c.noOutline) {
      EXPECT_TRUE(o.overlapPolygon.empty()) << c.what;
    }
    // Clipping the other way round covers the same region.
    const UchubanOverlap swapped = compareCharts(c.person2, c.person1, TextOverrides{}).uchuban;
    EXPECT_NEAR(swapped.overlapArea, o.overlapArea, 1e-9) << c.what;
  }
  EXPECT_EQ(relationshipTypeLabel("focused"), "集中型");
  EXPECT_EQ(relationshipTypeLabel("spread"), "拡張型");
  EXPECT_EQ(relationshipTypeLabel("none"), "独立型");
}

// 干合 is tested before the element cycle, so 甲 with 己 is not reported as 相剋. The detail always
// writes the first chart's stem first and then says which stem controls or produces the other.
TEST(CompareCharts, DayStemRelation) {
  struct Case {
    const char* day1;
    const char* day2;
    const char* type;
    const char* label;
    const char* detail;
  };
  const Case cases[] = {
      {"甲子", "己丑", "kangou", "干合", "甲（木）× 己（土）／一つに溶け合う組み合わせ"},  // 木 controls 土 yet 干合
      {"己丑", "甲子", "kangou", "干合", "己（土）× 甲（木）／一つに溶け合う組み合わせ"},
      {"甲子", "庚午", "soukoku", "相剋", "甲（木）× 庚（金）／庚が甲を剋す"},
      {"甲子", "戊辰", "soukoku", "相剋", "甲（木）× 戊（土）／甲が戊を剋す"},
      {"甲子", "丙寅", "shoushou", "相生", "甲（木）× 丙（火）／甲が丙を生じる"},
      {"甲子", "壬申", "shoushou", "相生", "甲（木）× 壬（水）／壬が甲を生じる"},
      {"甲子", "乙丑", "hiwa", "比和", "甲（木）× 乙（木）／同じ五行の対等な組み合わせ"},
      {"辛亥", "辛亥", "hiwa", "比和", "辛（金）× 辛（金）／同じ五行の対等な組み合わせ"},
  };
  for (const Case& c : cases) {
    const NikkanRelation r = compareCharts(pillars("庚午", "壬午", c.day1), pillars("壬申", "癸卯", c.day2),
                                           TextOverrides{}).nikkanRelation;
    EXPECT_EQ(r.type, c.type) << c.day1 << c.day2;
    EXPECT_EQ(r.label, c.label) << c.day1 << c.day2;
    EXPECT_EQ(r.detail, c.detail) << c.day1 << c.day2;
  }
}

}  // namespace
}  // namespace vespera
