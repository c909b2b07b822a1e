#pragma once

#include <string>

namespace vespera::solar_terms {

// Instants are carried as days from J2000.0 (JD 2451545.0) in either TT or UT;
// keeping the large JD constant out of the double preserves sub-millisecond
// resolution across the whole table.
inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kJstOffsetDays = 9.0 / 24.0;

// Gregorian decimal year of an instant (fraction of the year's own length).
double decimalYear(double daysFromJ2000);

// TT ↔ UT with deltaTSeconds, evaluated at the decimal year of the TT instant.
double utFromTt(double ttDays);
double ttFromUt(double utDays);

// UT instant of 00:00 JST on 1 January of a civil year.
double jstNewYearUt(int year);

// "YYYY-MM-DDTHH:MM+09:00", rounded to the nearest minute (halves go later).
std::string formatJstMinute(double utDays);

}  // namespace vespera::solar_terms
