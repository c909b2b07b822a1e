#pragma once

#include "cross_check.hpp"
#include "term_search.hpp"

#include <string>
#include <vector>

namespace vespera::solar_terms {

struct DocumentMeta {
    std::string generatedAt;  // ISO-8601 UTC with milliseconds
    std::string generator;
    CrossCheck crossCheck;
};

// The compiled-in calendar document: a readable meta block, then one line per
// term so that a regeneration shows up in review as a per-term diff.
std::string renderDocument(const DocumentMeta& meta, const std::vector<YearTerms>& years);

// Current time as "2026-12-15T10:55:00.000Z".
std::string utcTimestampNow();

}  // namespace vespera::solar_terms
