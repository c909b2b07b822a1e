#pragma once
// Consistency checks run once before the engine serves any chart.

#include <optional>
#include <string>

#include "vespera/guardian_table.hpp"
#include "vespera/zokan.hpp"

namespace vespera {

// Each returns the failure message, or nothing when the table is sound.
std::optional<std::string> zokanTableError(ZokanTable table);
std::optional<std::string> guardianTableError(const GuardianTable& table);

// Result of checking the shipped tables, computed once; a failure makes the engine unusable.
const std::optional<std::string>& engineTablesError();

}  // namespace vespera
