#pragma once
// Japan wall-clock arithmetic. Every date and time the reader enters is JST; instants are epoch ms.

#include <cstdint>

namespace vespera {

inline constexpr std::int64_t kMsPerDay = 86'400'000;
inline constexpr std::int64_t kJstOffsetMs = 32'400'000;

// Division rounding toward minus infinity; b ≠ 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Gregorian calendar date → day number (2000-01-01 is 2,451,545). Month in [1, 12], day in
// [1, daysInMonth]; exact for every date from -4800-03-01 (day number -32,044) on. The year is
// counted from March so that the leap day falls at its end.
constexpr std::int64_t julianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = floorDiv(14 - month, 12);  // 1 for January and February, else 0
  const std::int64_t y = year + 4800 - a;           // March-based years since -4800
  const std::int64_t m = month + 12 * a - 3;        // [0, 11], 0 = March
  return day + floorDiv(153 * m + 2, 5) /* days before month m, [0, 337] */ + 365 * y + floorDiv(y, 4) -
         floorDiv(y, 100) + floorDiv(y, 400) - 32045;
}

struct GregorianDate {
  int year = 0;
  int month = 0;  // [1, 12]
  int day = 0;    // [1, 31]
  friend bool operator==(const GregorianDate&, const GregorianDate&) = default;
};

// Day number → Gregorian date, the inverse of julianDayNumber over the same range.
constexpr GregorianDate gregorianFromDayNumber(std::int64_t dayNumber) {
  const std::int64_t t = dayNumber + 32044;                     // days since -4800-03-01
  const std::int64_t centuries = floorDiv(4 * t + 3, 146097);   // March-based centuries
  const std::int64_t dayOfCentury = t - floorDiv(146097 * centuries, 4);     // [0, 36524]
  const std::int64_t yearOfCentury = floorDiv(4 * dayOfCentury + 3, 1461);   // [0, 99]
  const std::int64_t dayOfYear = dayOfCentury - floorDiv(1461 * yearOfCentury, 4);  // [0, 365]
  const std::int64_t marchMonth = floorDiv(5 * dayOfYear + 2, 153);         // [0, 11], 0 = March
  const std::int64_t intoNextYear = marchMonth / 10;                        // 1 for January and February
  return GregorianDate{.year = static_cast<int>(100 * centuries + yearOfCentury - 4800 + intoNextYear),
                       .month = static_cast<int>(marchMonth + 3 - 12 * intoNextYear),
                       .day = static_cast<int>(dayOfYear - floorDiv(153 * marchMonth + 2, 5) + 1)};
}

static_assert(julianDayNumber(2000, 1, 1) == 2'451'545);
static_assert(julianDayNumber(1970, 1, 1) == 2'440'588);  // the epoch of the instants below
static_assert(gregorianFromDayNumber(2'451'545) == GregorianDate{2000, 1, 1});
static_assert(gregorianFromDayNumber(julianDayNumber(1900, 3, 1) - 1) == GregorianDate{1900, 2, 28});
static_assert(gregorianFromDayNumber(julianDayNumber(2000, 3, 1) - 1) == GregorianDate{2000, 2, 29});
static_assert(gregorianFromDayNumber(julianDayNumber(1896, 12, 1)) == GregorianDate{1896, 12, 1});
static_assert(gregorianFromDayNumber(julianDayNumber(2069, 1, 31)) == GregorianDate{2069, 1, 31});

// Gregorian rule, any year.
constexpr bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month in [1, 12].
constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Epoch milliseconds of a JST wall-clock time (UTC of the same fields minus nine hours). Date as
// for julianDayNumber, hour in [0, 23], minute in [0, 59].
constexpr std::int64_t jstInstant(int year, int month, int day, int hour, int minute) {
  const std::int64_t epochDays = julianDayNumber(year, month, day) - 2440588;
  return epochDays * kMsPerDay + static_cast<std::int64_t>(hour) * 3'600'000 +
         static_cast<std::int64_t>(minute) * 60'000 - kJstOffsetMs;
}

// The JST midnight that begins the day containing t; any instant, before 1970 included.
constexpr std::int64_t jstDayStart(std::int64_t t) {
  return kMsPerDay * floorDiv(t + kJstOffsetMs, kMsPerDay) - kJstOffsetMs;
}

}  // namespace vespera
