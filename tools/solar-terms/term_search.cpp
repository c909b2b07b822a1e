/*
 * Finds, for each JST civil year, the TT and UT instants at which the apparent solar longitude
 * reaches each of the twelve sectional-term longitudes, in calendar order. computeYear starts at
 * the year's first instant and steps forward a day at a time until a one-day bracket holds the
 * crossing. solveCrossing then narrows that bracket to the millisecond tolerance. Each later
 * search resumes 25 days after the previous crossing. The longitude function is passed in, so the
 * same search runs on whatever ephemeris the caller supplies.
 */
#include "term_search.hpp"

#include "civil_time.hpp"
#include "sectional_terms.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace vespera::solar_terms {
namespace {

// 1e-3 s is about 1.2e-8 days.
constexpr double kToleranceDays = kSearchToleranceSeconds / kSecondsPerDay;

// Consecutive sectional terms are never closer than about 29.4 days, so a scan
// that resumes this long after one term cannot reach past the next.
constexpr double kResumeAfterDays = 25.0;
constexpr int kMaxScanDays = 40;

// Signed distance from the target in (−180, 180]: negative while still short of it.
double offset(LongitudeFn longitude, double targetDeg, double tt) {
    // fmod keeps the sign of its first argument, so the result is folded into (−180, 180].
    // Longitude 10° against target 345° gives −335, then +25, which is already past. 359° against
    // 15° gives −16, which is still short.
    double d = std::fmod(longitude(tt) - targetDeg, 360.0);
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

}  // namespace

double solveCrossing(LongitudeFn longitude, double targetDeg, double lo, double hi) {
    double flo = offset(longitude, targetDeg, lo);
    double fhi = offset(longitude, targetDeg, hi);
    // Written as a negation so that a NaN offset is rejected too.
    if (!(flo < 0.0 && fhi >= 0.0)) {
        throw std::runtime_error("solar longitude " + std::to_string(targetDeg) +
                                 "° is not bracketed by the search interval");
    }
    // Illinois variant of regula falsi: the longitude is nearly linear over a
    // day, so this converges in a handful of steps while keeping the bracket.
    int lastSide = 0;
    for (int i = 0; i < 200 && hi - lo > kToleranceDays; ++i) {
        // Secant through the two bracket ends, falling back to bisection when rounding puts it on
        // or outside them.
        double mid = (lo * fhi - hi * flo) / (fhi - flo);
        if (!(mid > lo && mid < hi)) mid = 0.5 * (lo + hi);
        const double fmid = offset(longitude, targetDeg, mid);
        if (fmid < 0.0) {
            lo = mid;
            flo = fmid;
            // Illinois step: when the same end moves twice running, the other end's offset is
            // halved. The next secant then leans toward that end instead of creeping.
            if (lastSide == -1) fhi *= 0.5;
            lastSide = -1;
        } else {
            hi = mid;
            fhi = fmid;
            if (lastSide == 1) flo *= 0.5;
            lastSide = 1;
        }
    }
    if (hi - lo > kToleranceDays) {
        throw std::runtime_error("crossing of " + std::to_string(targetDeg) + "° did not converge");
    }
    return 0.5 * (lo + hi);
}

YearTerms computeYear(int year, LongitudeFn longitude) {
    const double yearStart = ttFromUt(jstNewYearUt(year));
    const double yearEnd = ttFromUt(jstNewYearUt(year + 1));

    YearTerms result{year, {}};
    double cursor = yearStart;
    for (std::size_t i = 0; i < kSectionalTerms.size(); ++i) {
        const double target = kSectionalTerms[i].longitudeDeg;
        const std::string where = std::to_string(year) + "年" + std::string(kSectionalTerms[i].name);
        // The Sun must still be short of the target here; otherwise the crossing lies before the
        // cursor and would be missed.
        if (offset(longitude, target, cursor) >= 0.0) {
            throw std::runtime_error(where + ": the Sun is already past the term where the search starts");
        }
        double lo = cursor;
        // The scan advances in whole days, so the bracket handed to solveCrossing is one day wide.
        // The fold in offset carries 清明 across the 360°→0° wrap.
        double hi = cursor + 1.0;
        int scanned = 1;
        while (offset(longitude, target, hi) < 0.0) {
            if (++scanned > kMaxScanDays) {
                throw std::runtime_error(where + ": no crossing found within " +
                                         std::to_string(kMaxScanDays) + " days");
            }
            lo = hi;
            hi += 1.0;
        }
        const double tt = solveCrossing(longitude, target, lo, hi);
        // 大雪 is searched last, so a crossing at or past the next JST new year means this year does
        // not hold all twelve terms.
        if (tt >= yearEnd) {
            throw std::runtime_error(where + " falls outside the civil year");
        }
        result.terms[i] = {i, tt, utFromTt(tt)};
        cursor = tt + kResumeAfterDays;
    }
    return result;
}

std::vector<YearTerms> computeYears(int from, int to, LongitudeFn longitude) {
    std::vector<YearTerms> years;
    years.reserve(static_cast<std::size_t>(to - from + 1));
    for (int y = from; y <= to; ++y) {
        years.push_back(computeYear(y, longitude));
    }
    return years;
}

}  // namespace vespera::solar_terms
