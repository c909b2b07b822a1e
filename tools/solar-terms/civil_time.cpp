/*
 * Converts between day counts from J2000.0 and civil quantities: decimal years, TT and UT through
 * deltaTSeconds, the UT instant of JST New Year, and a JST minute string. kEpoch marks civil
 * midnight at the start of 2000. Each conversion adds or subtracts the half-day kMidnightShift to
 * move between noon-based counts and midnight-based calendar days.
 */
#include "civil_time.hpp"

#include "delta_t.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace vespera::solar_terms {
namespace {

using namespace std::chrono;

// J2000.0 is noon, so civil midnight of 2000-01-01 sits half a day earlier.
constexpr double kMidnightShift = 0.5;

constexpr sys_days kEpoch = sys_days{year{2000} / January / 1};

double daysFromEpoch(sys_days d) {
    return static_cast<double>((d - kEpoch).count());
}

}  // namespace

double decimalYear(double daysFromJ2000) {
    // daysFromJ2000 = 0 gives civil 0.5 in year 2000, with start 0 and next 366, so the result is
    // 2000 + 0.5/366 ≈ 2000.00137.
    const double civil = daysFromJ2000 + kMidnightShift;
    const auto day = kEpoch + days{static_cast<long>(std::floor(civil))};
    const year y = year_month_day{day}.year();
    const double start = daysFromEpoch(sys_days{y / January / 1});
    const double next = daysFromEpoch(sys_days{(y + years{1}) / January / 1});
    return static_cast<int>(y) + (civil - start) / (next - start);
}

double utFromTt(double ttDays) {
    return ttDays - deltaTSeconds(decimalYear(ttDays)) / kSecondsPerDay;
}

double ttFromUt(double utDays) {
    // ΔT drifts by a few seconds a year, so two passes settle it far below a microsecond.
    double tt = utDays;
    for (int i = 0; i < 2; ++i) {
        tt = utDays + deltaTSeconds(decimalYear(tt)) / kSecondsPerDay;
    }
    return tt;
}

double jstNewYearUt(int y) {
    // For y = 2000 this gives 0 − 0.5 − 0.375 = −0.875, which is 15:00 UT on the previous day.
    return daysFromEpoch(sys_days{year{y} / January / 1}) - kMidnightShift - kJstOffsetDays;
}

std::string formatJstMinute(double utDays) {
    const double jstMinutes = (utDays + kMidnightShift + kJstOffsetDays) * 1440.0;
    // Adding 0.5 before floor rounds to the nearest minute, with halves going later. Before the
    // epoch, total is negative and integer division truncates toward zero, so the remainder is
    // moved into 0..1439 and the day number back by one.
    const auto total = static_cast<long long>(std::floor(jstMinutes + 0.5));
    long long dayNumber = total / 1440;
    long long minuteOfDay = total % 1440;
    if (minuteOfDay < 0) {
        minuteOfDay += 1440;
        dayNumber -= 1;
    }
    const year_month_day ymd{kEpoch + days{dayNumber}};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld+09:00", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  minuteOfDay / 60, minuteOfDay % 60);
    return buf;
}

}  // namespace vespera::solar_terms
