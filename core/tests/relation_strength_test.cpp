/*
 * Checks how guest relations are ranked and turned into text. relationWeight and relationCategory
 * map each relation kind to a weight and to either sanpou or gohou. strongestRelation picks the
 * first relation with the highest positive weight and names the natal branch it meets.
 * relationPhenomenon gives the text for a kind against a branch. dayCardReading uses the strongest
 * relation, or falls back to a quiet-day text chosen by the day stem.
 */
#include <gtest/gtest.h>

#include "vespera/builtin_prose.hpp"
#include "vespera/relation_strength.hpp"

namespace vespera {
namespace {

// Builds a two-pillar relation: the first pillar is always the guest, the second is the natal
// pillar, and the optional third field is left empty.
GuestRelation rel(const char* kind, const char* pillar) { return {kind, {"guest", pillar}, std::nullopt}; }

TEST(RelationWeight, ClashesOutweighCombinations) {
  struct Case { const char* kind; int weight; const char* category; };
  // Every sanpou kind weighs 3 to 6 and every gohou kind 0 to 2, so any clash outranks any
  // combination; 方三位 and 干合 weigh 0.
  for (const Case& c : {Case{"天剋地冲", 6, "sanpou"}, Case{"対冲", 5, "sanpou"}, Case{"刑", 4, "sanpou"},
                        Case{"害", 3, "sanpou"}, Case{"破", 3, "sanpou"}, Case{"大半会", 2, "gohou"},
                        Case{"三合会局", 2, "gohou"}, Case{"支合", 1, "gohou"}, Case{"半会", 1, "gohou"},
                        Case{"律音", 1, "gohou"}, Case{"納音", 1, "gohou"}, Case{"方三位", 0, "gohou"},
                        Case{"干合", 0, "gohou"}}) {
    EXPECT_EQ(relationWeight(c.kind), c.weight) << c.kind;
    EXPECT_EQ(relationCategory(c.kind), c.category) << c.kind;
  }
}

TEST(StrongestRelation, FirstOfTheHighestWeight) {
  // 半会 and 支合 both weigh 1, so the tie goes to the earlier entry; the pillar "month" is reported
  // as 月支.
  const auto equal = strongestRelation({rel("半会", "month"), rel("支合", "year")});
  ASSERT_TRUE(equal);
  EXPECT_EQ(equal->name, "半会");
  EXPECT_EQ(equal->against, "月支");
  EXPECT_EQ(equal->category, "gohou");
  EXPECT_EQ(equal->phenomenon, relationPhenomenon("半会", "月支"));

  // 天剋地冲 (6) beats 大半会 (2) even though it comes last, so position only settles ties.
  const auto clash = strongestRelation({rel("大半会", "year"), rel("干合", "day"), rel("天剋地冲", "day")});
  ASSERT_TRUE(clash);
  EXPECT_EQ(clash->name, "天剋地冲");
  EXPECT_EQ(clash->against, "日支");
  EXPECT_EQ(clash->category, "sanpou");

  // A triple names the first natal pillar after the guest.
  const auto triple = strongestRelation({{"三合会局", {"guest", "month", "day"}, "寅午戌の火局"}});
  ASSERT_TRUE(triple);
  EXPECT_EQ(triple->against, "月支");
}

TEST(StrongestRelation, WeightlessKindsAreNeverChosen) {
  EXPECT_FALSE(strongestRelation({}).has_value());
  // Weight-0 kinds never qualify, so a list holding only them gives nothing, just as an empty list
  // does.
  EXPECT_FALSE(strongestRelation({{"方三位", {"guest", "month", "day"}, "巳午未の南方"}, rel("干合", "day")}));
}

TEST(RelationPhenomenon, ClashesByBranchOthersShared) {
  EXPECT_EQ(relationPhenomenon("破", "年支"),
            "仕事の計画や段取りが崩れやすい暗示。予定変更やリスケが起きやすく、柔軟な再構築が求められる時期");
  EXPECT_EQ(relationPhenomenon("支合", "日支"), "プライベートでの深い結びつき、家庭や身内の基盤が固まる安定期");
  EXPECT_EQ(relationPhenomenon("大半会", "年支"), "周囲の協力を得て物事がガチッと形になる、ビジネスの収穫期・前進");
  // 大半会 against 月支 shares its text with 律音 against 年支, while 刑 gets a different text for each
  // branch.
  EXPECT_EQ(relationPhenomenon("大半会", "月支"), relationPhenomenon("律音", "年支"));
  EXPECT_NE(relationPhenomenon("刑", "年支"), relationPhenomenon("刑", "日支"));
}

TEST(DayCardReading, StrongestRelationOrQuietDay) {
  // 乙 is wood, 丙 fire, 癸 water; a stem outside 0–9 has no phase.
  struct Case { std::vector<GuestRelation> relations; int stem; std::string expected; };
  // In these cases the quiet-day text index is the stem halved: 丙 = 2 gives 1 and 癸 = 9 gives 4.
  // Stem 10 falls outside 0–9 and gets the fallback. A strong relation wins over the stem and is
  // written as the kind, a full-width colon, then the day reading.
  const std::vector<Case> cases = {
      {{rel("半会", "year"), rel("天剋地冲", "day")}, 1,
       "天剋地冲：" + std::string(*dayReading("天剋地冲", "日支"))},
      {{rel("大半会", "year")}, 1,
       "大半会：最上級の追い風が仕事面に。重要な商談・プレゼン・大きな意思決定に最良の日。思いきって勝負を。"},
      {{rel("干合", "day")}, 2, std::string(quietDayText(1))},
      {{}, 9, std::string(quietDayText(4))},
      {{}, 10, std::string(kQuietDayFallback)},
  };
  for (const Case& c : cases) EXPECT_EQ(dayCardReading(c.relations, c.stem), c.expected) << c.expected;
  // Keeps the per-phase quiet texts distinct, so a wrong phase index cannot pass by accident.
  EXPECT_NE(quietDayText(1), quietDayText(4));
}

}  // namespace
}  // namespace vespera
