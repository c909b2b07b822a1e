#pragma once
// Japan wall-clock arithmetic. Every date and time the reader enters is JST; instants are epoch ms.

#include <cstdint>

namespace vespera {

inline constexpr std::int64_t kMsPerDay = 86'400'000;
inline constexpr std::int64_t kJstOffsetMs = 32'400'000;

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Gregorian calendar date → day number (2000-01-01 is 2,451,545).
constexpr std::int64_t julianDayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = floorDiv(14 - month, 12);
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) +
         floorDiv(y, 400) - 32045;
}

constexpr bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Epoch milliseconds of a JST wall-clock time (UTC of the same fields minus nine hours).
constexpr std::int64_t jstInstant(int year, int month, int day, int hour, int minute) {
  const std::int64_t epochDays = julianDayNumber(year, month, day) - 2440588;
  return epochDays * kMsPerDay + static_cast<std::int64_t>(hour) * 3'600'000 +
         static_cast<std::int64_t>(minute) * 60'000 - kJstOffsetMs;
}

// The JST midnight that begins the day containing t.
constexpr std::int64_t jstDayStart(std::int64_t t) {
  return kMsPerDay * floorDiv(t + kJstOffsetMs, kMsPerDay) - kJstOffsetMs;
}

}  // namespace vespera
