/*
 * Checks the standard hidden-stem and guardian tables for structural consistency and returns a
 * message for the first problem found. engineTablesError runs both checks once and caches the
 * result for every later call.
 */
#include "vespera/table_checks.hpp"

namespace vespera {

std::optional<std::string> zokanTableError(ZokanTable table) {
  std::size_t total = 0;
  for (const ZokanEntry& entry : table) total += entry.nijuhachigen.size();
  // Across all branches, the hidden-stem lists must hold exactly 28 stems in total.
  if (total != 28)
    return "蔵干表の整合性エラー: 二十八元の合計が " + std::to_string(total) + "（期待値 28）";

  for (std::size_t branch = 0; branch < table.size(); ++branch) {
    const auto& segments = table[branch].segments;
    for (std::size_t i = 1; i < segments.size(); ++i)
      if (segments[i].untilDay <= segments[i - 1].untilDay)
        return "蔵干表の整合性エラー: 支" + std::to_string(branch) + " のしきい値が昇順でない";
    // The last segment must end at 31 so that every day of a month falls into some segment. A
    // branch with no segments fails here as well.
    if (segments.empty() || segments.back().untilDay != 31)
      return "蔵干表の整合性エラー: 支" + std::to_string(branch) + " の最終セグメントが開いていない";
  }
  return std::nullopt;
}

std::optional<std::string> guardianTableError(const GuardianTable& table) {
  // The shape must be 10 rows by 12 columns because computeShugoshin indexes by day stem, then by
  // month branch.
  if (table.size() != 10) return std::string("調候守護神テーブルの整合性エラー: 日干の行数が10でない");
  for (std::size_t stem = 0; stem < table.size(); ++stem)
    if (table[stem].size() != 12)
      return "調候守護神テーブルの整合性エラー: 日干" + std::to_string(stem) + " の列数が12でない";
  return std::nullopt;
}

const std::optional<std::string>& engineTablesError() {
  // The static is initialised once on first call. A hidden-stem table error takes priority over a
  // guardian one, and nullopt means both passed.
  static const std::optional<std::string> error = [] {
    if (auto zokan = zokanTableError(standardZokanTable())) return zokan;
    return guardianTableError(standardGuardianTable());
  }();
  return error;
}

}  // namespace vespera
