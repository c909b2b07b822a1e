/*
 * Measures how far a table of term instants departs from a reference table and reports the largest
 * difference in seconds, with the year and term where it falls. crossCheckWithNova recomputes the
 * reference with libnova over the primary table's year span and hands both tables to
 * compareTables.
 */
#include "cross_check.hpp"

#include "civil_time.hpp"
#include "nova_longitude.hpp"
#include "sectional_terms.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace vespera::solar_terms {

CrossCheck compareTables(const std::vector<YearTerms>& primary,
                         const std::vector<YearTerms>& reference, std::string library) {
    if (primary.size() != reference.size()) {
        throw std::invalid_argument("cross-check tables cover different year ranges");
    }
    CrossCheck result;
    result.library = std::move(library);
    // Starting below zero makes the first difference, even 0, the maximum and records where it
    // falls. An empty table leaves −1, which is reset to 0 with maxDiffAt empty.
    result.maxDiffSeconds = -1.0;
    for (std::size_t y = 0; y < primary.size(); ++y) {
        if (primary[y].year != reference[y].year) {
            throw std::invalid_argument("cross-check tables cover different year ranges");
        }
        // Terms are paired by their position within each year.
        for (std::size_t i = 0; i < primary[y].terms.size(); ++i) {
            // A difference of 0.001 days is 86.4 s.
            const double diff = std::abs(primary[y].terms[i].ut - reference[y].terms[i].ut) * kSecondsPerDay;
            if (diff > result.maxDiffSeconds) {
                result.maxDiffSeconds = diff;
                result.maxDiffAt = std::to_string(primary[y].year) + "年" +
                                   std::string(kSectionalTerms[primary[y].terms[i].term].name);
            }
        }
    }
    if (result.maxDiffSeconds < 0.0) result.maxDiffSeconds = 0.0;
    return result;
}

CrossCheck crossCheckWithNova(const std::vector<YearTerms>& primary) {
    // An empty table skips computeYears, which would need front() and back(), and yields a zero
    // result.
    if (primary.empty()) {
        return compareTables(primary, {}, novaDescription());
    }
    const auto reference =
        computeYears(primary.front().year, primary.back().year, apparentSunLongitudeNova);
    return compareTables(primary, reference, novaDescription());
}

}  // namespace vespera::solar_terms
