/*
 * Checks the basic lookups. These are the sixty-pair cycle index and its inverse, the main star
 * seen from a day stem, and the subordinate star for a stem and branch with its energy of 1 to 12.
 * They also cover the phase of a main star and the hidden stem picked by days into the month.
 */
#include <gtest/gtest.h>

#include "vespera/kanshi.hpp"
#include "vespera/stars.hpp"
#include "vespera/symbols.hpp"
#include "vespera/zokan.hpp"

namespace vespera {
namespace {

TEST(KanshiFromIndex, WrapsAnyIntegerIntoTheCycle) {
  struct Case { long long n; int index, kan, shi; const char* label; };
  // The index wraps mod 60 for any integer, so -1 and -61 both give 59 and 125 gives 5. The stem
  // is the index mod 10 and the branch the index mod 12, so 47 gives stem 7 and branch 11.
  for (const Case& c : {Case{-1, 59, 9, 11, "癸亥"}, Case{60, 0, 0, 0, "甲子"}, Case{-61, 59, 9, 11, "癸亥"},
                        Case{47, 47, 7, 11, "辛亥"}, Case{2, 2, 2, 2, "丙寅"}, Case{125, 5, 5, 5, "己巳"}}) {
    const Pillar p = kanshiFromIndex(c.n);
    EXPECT_EQ(p.index, c.index) << c.n;
    EXPECT_EQ(p.kan, c.kan) << c.n;
    EXPECT_EQ(p.shi, c.shi) << c.n;
    EXPECT_EQ(pillarLabel(p), c.label) << c.n;
  }
}

TEST(PairIndex, InvertsTheCycleAndRejectsMixedParity) {
  // pairIndex inverts the cycle for all 60 pairs; a stem and branch of different parity never
  // share an index and give nullopt.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(pairIndex(i % 10, i % 12), i);
  EXPECT_EQ(pairIndex(0, 1), std::nullopt);  // 甲丑 never occurs
  EXPECT_EQ(pairIndex(7, 2), std::nullopt);
}

TEST(ShuseiOf, SeenFromKinoe) {
  const char* expected[10] = {"貫索星", "石門星", "鳳閣星", "調舒星", "禄存星",
                              "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(shuseiOf(0, x), expected[x]) << kStemNames[x];
}

TEST(ShuseiOf, SamePhasePartnersAndOtherDayStems) {
  for (int d = 0; d < 10; ++d) {
    EXPECT_EQ(shuseiOf(d, d), "貫索星");
    // XOR with 1 pairs 0 with 1, 2 with 3 and so on, which is each stem's same-phase partner.
    EXPECT_EQ(shuseiOf(d, d ^ 1), "石門星");  // the other stem of the same phase
  }
  EXPECT_EQ(shuseiOf(7, 6), "石門星");  // 辛 sees 庚
  EXPECT_EQ(shuseiOf(7, 5), "龍高星");  // 辛 sees 己
  EXPECT_EQ(shuseiOf(7, 8), "調舒星");  // 辛 generates 壬 across polarities
}

TEST(JuseiOf, StagesForYangAndYinStems) {
  struct Case { int stem, branch; const char* star; int energy; };
  for (const Case& c : {Case{0, 11, "天貴星", 9}, Case{0, 3, "天将星", 12}, Case{0, 8, "天馳星", 1},
                        Case{1, 6, "天貴星", 9}, Case{1, 2, "天将星", 12}, Case{7, 11, "天恍星", 7}}) {
    EXPECT_EQ(juseiOf(c.stem, c.branch), c.star) << c.stem << "/" << c.branch;
    EXPECT_EQ(juseiEnergy(juseiOf(c.stem, c.branch)), c.energy);
  }
  for (int branch = 0; branch < 12; ++branch) {
    // Stems 2 and 4, and stems 3 and 5, share a row, so their stars match on every branch.
    EXPECT_EQ(juseiOf(2, branch), juseiOf(4, branch));  // 丙 and 戊 share a row
    EXPECT_EQ(juseiOf(3, branch), juseiOf(5, branch));  // 丁 and 己 too
  }
}

TEST(JuseiEnergy, EachValueOnceFromOneToTwelve) {
  std::array<int, 13> seen{};
  // Slot 0 stays unused; each of the twelve star names must land on a different energy from 1 to
  // 12.
  for (auto name : kSubordinateStarNames) ++seen[juseiEnergy(name)];
  for (int v = 1; v <= 12; ++v) EXPECT_EQ(seen[v], 1) << v;
}

TEST(MainStarPhase, IsThePhaseOfTheStarItself) {
  EXPECT_EQ(mainStarPhaseName("貫索星"), "木");
  EXPECT_EQ(mainStarPhaseName("調舒星"), "火");
  EXPECT_EQ(mainStarPhaseName("司禄星"), "土");
  EXPECT_EQ(mainStarPhaseName("牽牛星"), "金");
  EXPECT_EQ(mainStarPhaseName("龍高星"), "水");
  EXPECT_EQ(mainStarPhase("天貴星"), std::nullopt);
}

TEST(ZokanFor, ThresholdsAndClamping) {
  const ZokanTable table = standardZokanTable();
  struct Case { int branch, days, stem; };
  // The first threshold not below the day count decides the stem. For branch 2, days 1–7 give 4,
  // 8–14 give 2, and 15 or more give 0. Counts below the range, such as -3, use the first segment,
  // and counts past the last threshold, such as 35 or 40, stay in the open last segment.
  for (const Case& c : {Case{2, 1, 4}, Case{2, 7, 4}, Case{2, 8, 2}, Case{2, 14, 2}, Case{2, 15, 0},
                        Case{2, 31, 0}, Case{2, 35, 0}, Case{1, 0, 9}, Case{1, 9, 9}, Case{1, 10, 7},
                        Case{1, 12, 7}, Case{1, 13, 5}, Case{1, 40, 5}, Case{0, -3, 9}, Case{6, 19, 5},
                        Case{6, 20, 3}, Case{11, 12, 0}, Case{11, 13, 8}}) {
    EXPECT_EQ(zokanFor(table[c.branch], c.days), c.stem) << kBranchNames[c.branch] << " " << c.days;
  }
}

TEST(ZokanTable, NijuhachigenOfSelectedBranches) {
  const ZokanTable table = standardZokanTable();
  // 午 carries two stems in its nijuhachigen list, while 子 carries one.
  EXPECT_EQ(std::vector<int>(table[6].nijuhachigen.begin(), table[6].nijuhachigen.end()),
            (std::vector<int>{5, 3}));  // 午: 己・丁
  EXPECT_EQ(std::vector<int>(table[0].nijuhachigen.begin(), table[0].nijuhachigen.end()),
            (std::vector<int>{9}));  // 子: 癸
}

}  // namespace
}  // namespace vespera
