/*
 * Checks the table validators. Each returns nullopt for a well-formed table and a Japanese message
 * naming the first problem otherwise. ZokanFixture copies the shipped hidden-stem table so a test
 * can break one entry. The guardian table is checked for shape and for what its cells hold.
 */
#include <gtest/gtest.h>

#include "vespera/table_checks.hpp"

namespace vespera {
namespace {

TEST(TableChecks, ShippedTablesPass) {
  EXPECT_FALSE(zokanTableError(standardZokanTable()).has_value());
  EXPECT_FALSE(guardianTableError(standardGuardianTable()).has_value());
  EXPECT_FALSE(engineTablesError().has_value());
}

// A copy of the shipped table whose entries can be broken one at a time.
struct ZokanFixture {
  // Per-branch copies of the segment lists, which tests may edit before calling table().
  std::vector<std::vector<ZokanSegment>> segments;
  // Per-branch copies of the nijuhachigen stem lists.
  std::vector<std::vector<int>> gen;
  // Rebuilt from segments and gen on each table() call, so edits made before the call are seen.
  std::vector<ZokanEntry> entries;

  ZokanFixture() {
    for (const ZokanEntry& e : standardZokanTable()) {
      segments.emplace_back(e.segments.begin(), e.segments.end());
      gen.emplace_back(e.nijuhachigen.begin(), e.nijuhachigen.end());
    }
  }
  ZokanTable table() {
    entries.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) entries.push_back({segments[i], gen[i]});
    return entries;
  }
};

TEST(TableChecks, ZokanFailuresCarryTheirMessages) {
  {
    ZokanFixture f;
    // One extra stem in branch 4 makes the nijuhachigen total 29 instead of 28.
    f.gen[4].push_back(3);
    EXPECT_EQ(zokanTableError(f.table()), "蔵干表の整合性エラー: 二十八元の合計が 29（期待値 28）");
  }
  {
    ZokanFixture f;
    // Giving 巳's second threshold the same value as its first breaks the strictly rising order.
    f.segments[5][1].untilDay = 5;  // 巳: 5, 5, 31
    EXPECT_EQ(zokanTableError(f.table()), "蔵干表の整合性エラー: 支5 のしきい値が昇順でない");
  }
  {
    ZokanFixture f;
    // The last segment must be open-ended; a finite bound of 30 makes it fail.
    f.segments[11].back().untilDay = 30;
    EXPECT_EQ(zokanTableError(f.table()), "蔵干表の整合性エラー: 支11 の最終セグメントが開いていない");
  }
}

TEST(TableChecks, GuardianShapeFailures) {
  GuardianTable nineRows = standardGuardianTable();
  // The guardian table needs ten day-stem rows with twelve branch columns each; row and column
  // messages name the failing index.
  nineRows.pop_back();
  EXPECT_EQ(guardianTableError(nineRows), "調候守護神テーブルの整合性エラー: 日干の行数が10でない");

  GuardianTable shortRow = standardGuardianTable();
  shortRow[3].pop_back();
  EXPECT_EQ(guardianTableError(shortRow), "調候守護神テーブルの整合性エラー: 日干3 の列数が12でない");
}

TEST(GuardianTable, CellsReadAsPrimaryThenSecondary) {
  const GuardianTable& table = standardGuardianTable();
  EXPECT_EQ(table[7][6].primary, 8);    // 辛 in 午: 壬
  EXPECT_EQ(table[7][6].secondary, 5);  // then 己
  EXPECT_EQ(table[0][2].primary, 2);    // 甲 in 寅: 丙 癸
  EXPECT_EQ(table[0][2].secondary, 9);
  EXPECT_EQ(table[9][11].primary, 6);   // 癸 in 亥: 庚 辛
  EXPECT_EQ(table[9][11].secondary, 7);
  // Every cell holds two different non-negative stems and no imigami override.
  for (const auto& row : table)
    for (const auto& cell : row) {
      EXPECT_GE(cell.primary, 0);
      EXPECT_GE(cell.secondary, 0);
      EXPECT_NE(cell.primary, cell.secondary);
      EXPECT_FALSE(cell.imigamiOverride.has_value());
    }
}

}  // namespace
}  // namespace vespera
