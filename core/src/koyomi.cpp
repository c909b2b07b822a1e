/*
 * Resolves a birth moment into year, month and day pillars plus the day count since the governing
 * solar term. resolveKoyomi turns the birth into a Japan-time instant, filling a missing time from
 * the school's fallback. It then finds the governing term and the governing risshun point at
 * minute or day precision, as the school asks, and rejects births outside the indexed range. The
 * year pillar comes from the risshun point's calendar year, the month pillar from the year stem
 * and the term's month branch, and the day pillar from the date alone. Warnings are gathered when
 * the birth lies on or near a term boundary.
 */
#include "vespera/koyomi.hpp"

#include <algorithm>

#include "vespera/error.hpp"
#include "vespera/jst.hpp"
#include "vespera/near_term_warning.hpp"
#include "vespera/pillars.hpp"

namespace vespera {
namespace {

// Births at or beyond this span after the last indexed term are rejected; earlier ones are still
// governed by that last term.
constexpr std::int64_t kCoverageAfterLastMs = 35 * kMsPerDay;

// Day precision: the last term whose date is on or before the birth date.
std::optional<std::size_t> lastPointOnOrBeforeDate(std::span<const SolarTermPoint> points,
                                                   std::int64_t birthDayStart) {
  // partition_point needs the points ordered by time so that their Japan day starts never
  // decrease; after is the first term whose day begins later than the birth day.
  const auto after = std::partition_point(points.begin(), points.end(),
                                          [&](const SolarTermPoint& point) {
                                            return jstDayStart(point.atMs) <= birthDayStart;
                                          });
  // No term falls on or before the birth date, so the birth predates the index.
  if (after == points.begin()) return std::nullopt;
  // Example: with terms on Feb 4 and Mar 5 and a birth on Mar 5, after lands past Mar 5 and the
  // Mar 5 index is returned, so a term governs its whole day even if it comes in the afternoon.
  return static_cast<std::size_t>(after - points.begin() - 1);
}

std::string dateText(const BirthMoment& birth) {
  return std::to_string(birth.year) + "-" + std::to_string(birth.month) + "-" +
         std::to_string(birth.day);
}

}  // namespace

KoyomiResult resolveKoyomi(const BirthMoment& birth, const School& school,
                           const CalendarIndex& index) {
  // Both parts are required; an hour without a minute is handled as an unknown time.
  const bool timeKnown = birth.hour.has_value() && birth.minute.has_value();
  const int hour = timeKnown ? *birth.hour : school.unknownTimeFallback.hour;
  const int minute = timeKnown ? *birth.minute : school.unknownTimeFallback.minute;
  const std::int64_t birthMs = jstInstant(birth.year, birth.month, birth.day, hour, minute);
  const std::int64_t birthDayStart = jstDayStart(birthMs);
  // Any precision string other than "minute" falls back to day precision.
  const bool minutePrecision = school.setsuiriPrecision == "minute";

  const auto governing = minutePrecision ? lastPointAtOrBefore(index.points, birthMs)
                                         : lastPointOnOrBeforeDate(index.points, birthDayStart);
  // The short-circuit order matters: back() is reached only when the index is non-empty.
  if (!governing || index.points.empty() ||
      birthMs >= index.points.back().atMs + kCoverageAfterLastMs)
    throw EngineError("暦データの範囲外です: " + dateText(birth));
  const SolarTermPoint& term = index.points[*governing];

  // The year changes only at risshun, so it is taken from the last risshun point and not from the
  // Gregorian year; a birth before that year's risshun takes the previous point's calendarYear.
  const auto risshun = minutePrecision ? lastPointAtOrBefore(index.risshunPoints, birthMs)
                                       : lastPointOnOrBeforeDate(index.risshunPoints, birthDayStart);
  if (!risshun)
    throw EngineError("暦データの範囲外です（立春データなし）: " + std::to_string(birth.year) + "年");
  const int setsunen = index.risshunPoints[*risshun].calendarYear;

  // Both ends are Japan day starts, so the division is exact and counts whole calendar days, e.g.
  // a term on the 4th at 17:27 and a birth on the 6th give 2.
  const std::int64_t elapsedDays = (birthDayStart - jstDayStart(term.atMs)) / kMsPerDay;
  // With sameDayOne the 2 above becomes 3. The clamp makes a birth on the term's own day count 1
  // under either rule.
  const int dayCount = static_cast<int>(
      std::max<std::int64_t>(1, elapsedDays + (school.zokanDayCount == "sameDayOne" ? 1 : 0)));

  std::vector<std::string> warnings;
  if (!timeKnown && minutePrecision) {
    // The term of the birth date may be the next one, not the governing term: an afternoon term
    // lies after the assumed noon.
    const auto sameDay = std::partition_point(
        index.points.begin(), index.points.end(),
        [&](const SolarTermPoint& point) { return jstDayStart(point.atMs) < birthDayStart; });
    // Warns only when a term falls on the birth date itself; sameDay is the first term of that day
    // or later.
    if (sameDay != index.points.end() && jstDayStart(sameDay->atMs) == birthDayStart) {
      warnings.push_back("節入り日（" + sameDay->sekki + "）の生まれですが出生時刻が未指定のため、" +
                         std::to_string(hour) + "時" + std::to_string(minute) + "分と仮定しました。" +
                         "時刻によって月柱・蔵干が変わる可能性があります。");
    }
  } else if (timeKnown && minutePrecision) {
    // Day-precision schools get no boundary warning at all.
    if (auto nearTerm = nearTermWarning(birthMs, index)) warnings.push_back(std::move(*nearTerm));
  }

  // monthKanshiIndex takes the year stem, which is yearIndex modulo 10.
  const int yearIndex = yearKanshiIndex(setsunen);
  return KoyomiResult{
      .koyomi = Koyomi{.yearKanshi = kanshiFromIndex(yearIndex),
                       .monthKanshi = kanshiFromIndex(monthKanshiIndex(yearIndex % 10, term.monthShi)),
                       .dayKanshi = kanshiFromIndex(dayKanshiIndex(birth.year, birth.month, birth.day)),
                       .daysFromSetsuiri = dayCount,
                       .governingSekki = {.name = term.sekki, .atMs = term.atMs},
                       .setsunen = setsunen},
      .warnings = std::move(warnings),
  };
}

}  // namespace vespera
