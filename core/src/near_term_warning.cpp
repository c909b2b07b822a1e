/*
 * Builds a warning when a known birth time lies within kNearTermMinutes of a solar-term boundary,
 * where a small error in the time would change the pillars. It checks the governing term behind
 * the birth first, then the next term ahead. The text names the term and its Japan-time minute,
 * states the birth's distance in minutes, and says which pillars would change.
 */
#include "vespera/near_term_warning.hpp"

#include <cstdio>

#include "vespera/jst.hpp"
#include "vespera/month_calendar.hpp"

namespace vespera {
namespace {

constexpr std::int64_t kMsPerMinute = 60'000;
constexpr std::int64_t kEpochDayNumber = 2440588;  // julianDayNumber(1970, 1, 1)

// "2024-02-04 17:27", the term's instant in Japan time.
std::string jstMinuteText(std::int64_t atMs) {
  // Shifting into Japan time before flooring gives the Japan calendar day, and floorDiv keeps
  // instants before the epoch on the right day.
  const std::int64_t local = atMs + kJstOffsetMs;
  const GregorianDate date = gregorianFromDayNumber(floorDiv(local, kMsPerDay) + kEpochDayNumber);
  // Seconds are truncated away.
  const std::int64_t minuteOfDay = (local - floorDiv(local, kMsPerDay) * kMsPerDay) / kMsPerMinute;  // [0, 1439]
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", date.year, date.month, date.day,
                static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
  return text;
}

std::string changedPillars(const SolarTermPoint& term) {
  // Crossing risshun also changes the year, so only that term adds the year pillar.
  return term.sekki == "立春" ? "月柱・年柱・蔵干" : "月柱・蔵干";
}

}  // namespace

std::optional<std::string> nearTermWarning(std::int64_t birthMs, const CalendarIndex& index) {
  const auto governing = lastPointAtOrBefore(index.points, birthMs);

  if (governing) {
    const SolarTermPoint& term = index.points[*governing];
    // Truncated whole minutes: a birth 90 seconds after the term gives 1.
    const std::int64_t after = (birthMs - term.atMs) / kMsPerMinute;  // [0, …)
    if (after <= kNearTermMinutes) {
      const std::string where = "節入り（" + term.sekki + " " + jstMinuteText(term.atMs) + "）";
      const std::string lead = after == 0 ? where + "ちょうどの出生です。"
                                          : where + "の" + std::to_string(after) + "分後の出生です。";
      // after + 1 is the smallest whole-minute shift that always moves the birth before the term:
      // at 90 seconds after, one minute earlier is still after it, while two minutes earlier
      // crosses it.
      return lead + "出生時刻が" + std::to_string(after + 1) + "分以上早い場合は" + changedPillars(term) +
             "が変わります。";
    }
  }

  // With no governing term, the first indexed term is the next one.
  const std::size_t next = governing ? *governing + 1 : 0;
  if (next < index.points.size()) {
    const SolarTermPoint& term = index.points[next];
    // Rounded up, so a birth 30 seconds before the term counts as 1 minute.
    const std::int64_t before = (term.atMs - birthMs + kMsPerMinute - 1) / kMsPerMinute;  // [1, …)
    // When both terms are in range, only the one behind is reported, because that branch returns
    // first.
    if (before <= kNearTermMinutes) {
      return "節入り（" + term.sekki + " " + jstMinuteText(term.atMs) + "）の" + std::to_string(before) +
             "分前の出生です。出生時刻が" + std::to_string(before) + "分以上遅い場合は" + changedPillars(term) +
             "が変わります。";
    }
  }
  return std::nullopt;
}

}  // namespace vespera
