#pragma once

#include "term_search.hpp"

#include <string>
#include <vector>

namespace vespera::solar_terms {

inline constexpr double kCrossCheckToleranceSeconds = 120.0;

struct CrossCheck {
    std::string library;
    double maxDiffSeconds = 0.0;
    std::string maxDiffAt;  // e.g. "2051年立夏"
    double toleranceSeconds = kCrossCheckToleranceSeconds;

    bool withinTolerance() const { return maxDiffSeconds <= toleranceSeconds; }
};

// Largest |UT difference| between two tables of the same years, and where it falls.
// Throws std::invalid_argument if the tables do not cover the same years.
CrossCheck compareTables(const std::vector<YearTerms>& primary,
                         const std::vector<YearTerms>& reference, std::string library);

// Recomputes the primary table's years with libnova and compares.
CrossCheck crossCheckWithNova(const std::vector<YearTerms>& primary);

}  // namespace vespera::solar_terms
