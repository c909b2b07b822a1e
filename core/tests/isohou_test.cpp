/*
 * Pins down the relation tables that compare stems, branches and pillars: the symmetric pair
 * predicates, the 半会 group lookup, the ordered relation lists for two pillars and for a guest
 * against a three-pillar Insen, the branch-only gohou/sanpou split with its sort key, and the
 * five-phase graph over a chart. Pillars and charts are written as kanshi text and turned into
 * values by the fixture helpers pillar and insenOf. Where the two sides play the same role the
 * functions are called in both orders, so results must not depend on argument order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chart_fixtures.hpp"
#include "vespera/isohou.hpp"
#include "vespera/symbols.hpp"

namespace vespera {
namespace {

using testing::insenOf;
using testing::pillar;

using BranchPairs = std::set<std::pair<int, int>>;

// Every ordered pair of branches against the unordered pairs a test should accept.
void expectExactlyThePairs(bool (*test)(int, int), const BranchPairs& pairs, const char* name) {
  // All 144 ordered index pairs are tried, and a pair is expected when either order is listed, so
  // each predicate must be symmetric and must reject everything unlisted.
  for (int a = 0; a < 12; ++a)
    for (int b = 0; b < 12; ++b)
      EXPECT_EQ(test(a, b), pairs.contains({a, b}) || pairs.contains({b, a}))
          << name << " " << kBranchNames[a] << kBranchNames[b];
}

TEST(BranchPairs, ShigouChuAndThePairTables) {
  // 支合 pairs all sum to 1 modulo 12 (2+11=13), 冲 pairs are six apart, and 害 pairs sum to 7 modulo
  // 12 (8+11=19).
  expectExactlyThePairs(isShigou, {{0, 1}, {2, 11}, {3, 10}, {4, 9}, {5, 8}, {6, 7}}, "支合");
  expectExactlyThePairs(isChu, {{0, 6}, {1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 11}}, "冲");
  // 刑 holds one two-way pair, two three-way cycles written as consecutive pairs (2→5→8→2 and
  // 1→10→7→1) and four self-pairs; it is the only table here that accepts a branch with itself.
  const BranchPairs kei = {{0, 3}, {2, 5}, {5, 8}, {8, 2}, {1, 10}, {10, 7}, {7, 1}, {4, 4}, {6, 6}, {9, 9}, {11, 11}};
  expectExactlyThePairs(isKei, kei, "刑");
  expectExactlyThePairs(isGai, {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {8, 11}, {9, 10}}, "害");
  expectExactlyThePairs(isHa, {{0, 9}, {1, 4}, {2, 11}, {3, 6}, {5, 8}, {7, 10}}, "破");
}

TEST(StemPairs, KokuAndKangou) {
  struct Case { int a, b; bool koku, kangou; };
  // The 干合 rows are exactly the ones five apart, and each is also a 剋 pair; isKokuStems is called
  // in one order only, so its reversed rows are listed separately.
  const Case cases[] = {
      {0, 6, true, false},   // 庚 controls 甲
      {6, 0, true, false},
      {0, 4, true, false},   // 甲 controls 戊
      {0, 2, false, false},  // 甲 generates 丙
      {0, 1, false, false},  // same phase
      {0, 5, true, true},    // 甲己: wood controls earth, yet they combine
      {9, 4, true, true},    // 癸戊
      {1, 6, true, true},    // 乙庚
      {2, 7, true, true},    // 丙辛
      {3, 8, true, true},    // 丁壬
      {2, 8, true, false},   // 壬 controls 丙, but they are not five apart
      {8, 2, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isKokuStems(c.a, c.b), c.koku) << kStemNames[c.a] << kStemNames[c.b];
    EXPECT_EQ(isKangou(c.a, c.b), c.kangou) << kStemNames[c.a] << kStemNames[c.b];
    EXPECT_EQ(isKangou(c.b, c.a), c.kangou) << kStemNames[c.b] << kStemNames[c.a];
  }
}

TEST(HankaiName, CentrePlusOneEndOnly) {
  struct Case { int a, b; std::optional<std::string_view> name; };
  // Each group is three indices four apart; a pair containing the group's centre (0, 6, 9 and 3
  // here) names the group in either order, while the two outer ends, a repeated branch and
  // branches from different groups give nullopt.
  const Case cases[] = {
      {0, 4, "申子辰の水局"}, {4, 0, "申子辰の水局"}, {8, 0, "申子辰の水局"}, {8, 4, std::nullopt},
      {2, 6, "寅午戌の火局"}, {10, 6, "寅午戌の火局"}, {2, 10, std::nullopt}, {9, 5, "巳酉丑の金局"},
      {1, 9, "巳酉丑の金局"}, {3, 11, "亥卯未の木局"}, {7, 3, "亥卯未の木局"}, {6, 6, std::nullopt},
      {0, 6, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hankaiName(c.a, c.b), c.name) << kBranchNames[c.a] << kBranchNames[c.b];
}

Relation rel(const char* kind, std::optional<std::string> detail = std::nullopt) { return {kind, detail}; }

// The lists fix the reporting order: 律音 or 納音, then 干合, then the branch joining or clash, then 刑
// and 破. Equal stems turn a 半会 into 大半会, and a clash whose stems are in 剋 becomes 天剋地冲.
TEST(PairRelations, TestsInOrderAndSymmetric) {
  struct Case { const char* a; const char* b; std::vector<Relation> expected; };
  const Case cases[] = {
      {"戊辰", "戊辰", {rel("律音"), rel("刑")}},  // 辰辰 is a self-刑
      {"甲辰", "甲戌", {rel("納音")}},             // equal stems in 冲: no 対冲 beside it
      {"己巳", "壬申", {rel("支合"), rel("刑"), rel("破")}},
      {"甲子", "己丑", {rel("干合"), rel("支合")}},
      {"甲子", "丙辰", {rel("半会", "申子辰の水局")}},
      {"甲子", "甲辰", {rel("大半会", "申子辰の水局")}},
      {"甲子", "庚午", {rel("天剋地冲")}},
      {"甲子", "丙午", {rel("対冲")}},  // wood generates fire: no stem clash
      {"丙子", "癸未", {rel("害")}},
      {"辛亥", "丙寅", {rel("干合"), rel("支合"), rel("破")}},
      {"丙申", "甲辰", {}},  // 申 and 辰 are the two ends of 水局 without its centre
  };
  for (const Case& c : cases) {
    // Both orders must give the identical list, order included.
    EXPECT_EQ(pairRelations(pillar(c.a), pillar(c.b)), c.expected) << c.a << c.b;
    EXPECT_EQ(pairRelations(pillar(c.b), pillar(c.a)), c.expected) << c.b << c.a;
  }
}

// Prepends "guest" to where, so each case lists only the natal pillars involved.
GuestRelation guest(const char* kind, std::vector<std::string> where,
                    std::optional<std::string> detail = std::nullopt) {
  where.insert(where.begin(), "guest");
  return {kind, where, detail};
}

// Expected lists give three-pillar groups (三合会局, 方三位) first, then pair relations by natal pillar
// in year, month, day order. A group leaves the pair relations among its members in place, as the
// 半会 with the day in the 甲戌 case shows.
TEST(GuestRelations, AgainstTheNatalPillars) {
  struct Case { Insen natal; const char* guest; std::vector<GuestRelation> expected; };
  const Insen def = insenOf("庚午", "壬午", "辛亥");
  // second holds 寅 in the year and 午 in the day, so a guest 戌 completes 寅午戌, while its 巳 month and
  // 午 day need a 未.
  const Insen second = insenOf("庚寅", "辛巳", "戊午");
  const Case cases[] = {
      {def, "甲子", {guest("天剋地冲", {"year"}), guest("対冲", {"month"})}},
      {def, "丙寅",
       {guest("半会", {"year"}, "寅午戌の火局"), guest("半会", {"month"}, "寅午戌の火局"), guest("干合", {"day"}),
        guest("支合", {"day"}), guest("破", {"day"})}},
      {def, "庚寅",
       {guest("大半会", {"year"}, "寅午戌の火局"), guest("半会", {"month"}, "寅午戌の火局"), guest("支合", {"day"}),
        guest("破", {"day"})}},
      {def, "庚子", {guest("納音", {"year"}), guest("対冲", {"month"})}},
      {def, "辛亥", {guest("律音", {"day"}), guest("刑", {"day"})}},
      {def, "戊申", {guest("害", {"day"})}},
      {second, "甲戌", {guest("三合会局", {"year", "day"}, "寅午戌の火局"), guest("半会", {"day"}, "寅午戌の火局")}},
      {second, "戊戌", {guest("三合会局", {"year", "day"}, "寅午戌の火局"), guest("大半会", {"day"}, "寅午戌の火局")}},
      {second, "己未", {guest("方三位", {"month", "day"}, "巳午未の南方"), guest("支合", {"day"})}},
      {second, "乙未",
       {guest("方三位", {"month", "day"}, "巳午未の南方"), guest("干合", {"year"}), guest("支合", {"day"})}},
      // The guest's 午 repeats a natal 午, so neither pair with the day makes a triple.
      {second, "甲午", {guest("半会", {"year"}, "寅午戌の火局"), guest("刑", {"day"})}},
      // Two natal pairs complete the same group: triples in pair order, then the pairs.
      {insenOf("甲寅", "庚午", "丙午"), "壬戌",
       {guest("三合会局", {"year", "month"}, "寅午戌の火局"), guest("三合会局", {"year", "day"}, "寅午戌の火局"),
        guest("半会", {"month"}, "寅午戌の火局"), guest("半会", {"day"}, "寅午戌の火局")}},
  };
  for (const Case& c : cases) EXPECT_EQ(guestRelations(c.natal, pillar(c.guest)), c.expected) << c.guest;
}

TEST(BranchMatches, BranchCentredClassification) {
  struct Case { const char* natal; const char* other; std::vector<BranchMatch> expected; };
  // gohou collects 支合, 半会 and 大半会, and sanpou collects the clashes, 刑, 害 and 破, each kept in the
  // order pairRelations reports them.
  const MatchType go = MatchType::gohou, san = MatchType::sanpou;
  const Case cases[] = {
      {"庚午", "庚子", {{san, "対冲"}}},  // 納音 does not exist in this shape
      {"庚午", "甲子", {{san, "天剋地冲"}}},
      {"庚午", "庚寅", {{go, "大半会"}}},
      {"庚午", "丙寅", {{go, "半会"}}},
      {"辛亥", "丙寅", {{go, "支合"}, {san, "破"}}},  // nor does 干合
      {"辛亥", "辛亥", {{san, "刑"}}},                // nor 律音
      {"己巳", "壬申", {{go, "支合"}, {san, "刑"}, {san, "破"}}},
      {"丙子", "癸未", {{san, "害"}}},
      {"丙申", "甲辰", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(branchMatches(pillar(c.natal), pillar(c.other)), c.expected) << c.natal << c.other;
  EXPECT_EQ(matchTypeId(go), "gohou");
  EXPECT_EQ(matchTypeId(san), "sanpou");
}

TEST(MatchPrecedes, DayBranchFirstThenJoiningThenCollectionOrder) {
  struct Item { int order; bool isHoushoukyu; MatchType type; };
  std::vector<Item> items = {
      {0, false, MatchType::sanpou}, {1, false, MatchType::gohou}, {2, true, MatchType::sanpou},
      {3, false, MatchType::sanpou}, {4, true, MatchType::gohou},  {5, false, MatchType::gohou},
  };
  // Expected order 4,2,1,5,0,3: isHoushoukyu items lead, gohou precedes sanpou within each band,
  // and stable_sort keeps input order among equals, which requires matchPrecedes to return false
  // for ties.
  std::stable_sort(items.begin(), items.end(), matchPrecedes<Item>);
  std::vector<int> order;
  for (const Item& i : items) order.push_back(i.order);
  EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 5, 0, 3}));
}

TEST(PhaseRelation, KindAndDirection) {
  using K = PhaseRelationKind;
  using F = PhaseRelationFrom;
  struct Case { int a, b; PhaseRelationResult expected; };
  // Phase i generates i+1 and controls i+2 modulo 5, and From names the source: {0,4} is sousei
  // from b since 4+1≡0, and {4,1} is soukoku from a since 4+2=6≡1.
  const Case cases[] = {
      {0, 0, {K::hiwa, F::none}},   {3, 3, {K::hiwa, F::none}},   {0, 1, {K::sousei, F::a}},
      {0, 4, {K::sousei, F::b}},    {4, 0, {K::sousei, F::a}},    {0, 2, {K::soukoku, F::a}},
      {0, 3, {K::soukoku, F::b}},   {1, 3, {K::soukoku, F::a}},   {4, 1, {K::soukoku, F::a}},
      {1, 4, {K::soukoku, F::b}},   {3, 4, {K::sousei, F::a}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(phaseRelation(c.a, c.b), c.expected) << kPhaseNames[c.a] << kPhaseNames[c.b];
  EXPECT_EQ(phaseRelationKindId(K::soukoku), "soukoku");
  EXPECT_EQ(phaseRelationFromId(F::none), "none");
}

TEST(SoukokuGraph, DefaultChart) {
  const SoukokuGraph g = soukokuGraph(insenOf("庚午", "壬午", "辛亥"));
  struct NodeCase { const char* id; const char* pillar; const char* layer; int glyph; const char* gogyo;
                    const char* inyo; double x, y; };
  // Day, month and year sit at x 0.18, 0.5 and 0.82, with stems at y 0.28 and branches at y 0.72;
  // glyphIndex is the stem or branch index, so both 午 nodes read 6.
  const NodeCase nodes[] = {
      {"day-kan", "day", "kan", 7, "金", "陰", 0.18, 0.28},
      {"day-shi", "day", "shi", 11, "水", "陰", 0.18, 0.72},  // 亥 is an odd branch
      {"month-kan", "month", "kan", 8, "水", "陽", 0.5, 0.28},
      {"month-shi", "month", "shi", 6, "火", "陽", 0.5, 0.72},
      {"year-kan", "year", "kan", 6, "金", "陽", 0.82, 0.28},
      {"year-shi", "year", "shi", 6, "火", "陽", 0.82, 0.72},
  };
  ASSERT_EQ(g.nodes.size(), std::size(nodes));
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    const SoukokuNode& n = g.nodes[i];
    EXPECT_EQ(n.id, nodes[i].id);
    EXPECT_EQ(n.pillar, nodes[i].pillar) << n.id;
    EXPECT_EQ(n.layer, nodes[i].layer) << n.id;
    EXPECT_EQ(n.glyphIndex, nodes[i].glyph) << n.id;
    EXPECT_EQ(n.gogyo, nodes[i].gogyo) << n.id;
    EXPECT_EQ(n.inyo, nodes[i].inyo) << n.id;
    EXPECT_DOUBLE_EQ(n.x, nodes[i].x) << n.id;
    EXPECT_DOUBLE_EQ(n.y, nodes[i].y) << n.id;
  }

  using K = PhaseRelationKind;
  // Route depends only on placement: vertical within one pillar, adjacent for one layer in
  // neighbouring columns, skip for one layer in the day and year columns, and diagonal when both
  // differ. The 15 edges cover each node pair once.
  struct EdgeCase { const char* from; const char* to; K kind; const char* route; };
  // Pairs in node order; a relation coming from the later node turns the edge around.
  const EdgeCase edges[] = {
      {"day-kan", "day-shi", K::sousei, "vertical"},       {"day-kan", "month-kan", K::sousei, "adjacent"},
      {"month-shi", "day-kan", K::soukoku, "diagonal"},    {"day-kan", "year-kan", K::hiwa, "skip"},
      {"year-shi", "day-kan", K::soukoku, "diagonal"},     {"day-shi", "month-kan", K::hiwa, "diagonal"},
      {"day-shi", "month-shi", K::soukoku, "adjacent"},    {"year-kan", "day-shi", K::sousei, "diagonal"},
      {"day-shi", "year-shi", K::soukoku, "skip"},         {"month-kan", "month-shi", K::soukoku, "vertical"},
      {"year-kan", "month-kan", K::sousei, "adjacent"},    {"month-kan", "year-shi", K::soukoku, "diagonal"},
      {"month-shi", "year-kan", K::soukoku, "diagonal"},   {"month-shi", "year-shi", K::hiwa, "adjacent"},
      {"year-shi", "year-kan", K::soukoku, "vertical"},
  };
  // Of the nine edges that are counted, hiwa joins day-kan/year-kan and month-shi/year-shi.
  ASSERT_EQ(g.edges.size(), std::size(edges));
  for (std::size_t i = 0; i < g.edges.size(); ++i) {
    const SoukokuEdge& e = g.edges[i];
    EXPECT_EQ(e.from, edges[i].from) << i;
    EXPECT_EQ(e.to, edges[i].to) << i;
    EXPECT_EQ(e.kind, edges[i].kind) << i;
    EXPECT_EQ(e.route, edges[i].route) << i;
  }
  // The six diagonal edges are left out of the counts.
  EXPECT_EQ(g.counts, (SoukokuCounts{.hiwa = 2, .sousei = 3, .soukoku = 4}));
}

}  // namespace
}  // namespace vespera
