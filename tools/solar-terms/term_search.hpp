#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace vespera::solar_terms {

// Apparent solar longitude in degrees at a TT instant (days from J2000.0).
using LongitudeFn = double (*)(double ttDays);

// The search stops once the crossing is pinned inside this many seconds of TT.
inline constexpr double kSearchToleranceSeconds = 1e-3;

// TT instant in [loTt, hiTt] at which the longitude reaches targetDeg. The
// longitude must be short of the target at loTt and at or past it at hiTt.
double solveCrossing(LongitudeFn longitude, double targetDeg, double loTt, double hiTt);

struct TermInstant {
    std::size_t term;  // index into kSectionalTerms
    double tt;         // days from J2000.0, TT
    double ut;         // days from J2000.0, UT
};

struct YearTerms {
    int year;
    std::array<TermInstant, 12> terms;
};

// The twelve sectional terms of a civil (JST) year, in date order. Throws
// std::runtime_error if the calendar does not yield exactly one of each.
YearTerms computeYear(int year, LongitudeFn longitude);

std::vector<YearTerms> computeYears(int from, int to, LongitudeFn longitude);

}  // namespace vespera::solar_terms
