#pragma once
// 調候守護神 table: day stem × month branch → the two guardian stems.

#include <array>
#include <optional>
#include <vector>

namespace vespera {

struct GuardianEntry {
  int primary = 0;
  int secondary = 0;
  // Replaces the derived 忌神 list when present; no shipped cell uses it.
  std::optional<std::vector<int>> imigamiOverride;
};

using GuardianRow = std::vector<GuardianEntry>;
using GuardianTable = std::vector<GuardianRow>;

// Rows by day stem 甲…癸, columns by month branch 子…亥.
const GuardianTable& standardGuardianTable();

}  // namespace vespera
