/*
 * Turns the solar-term document into a CalendarIndex of term instants in epoch milliseconds, and
 * looks up the term in force at a given instant. parseIsoInstant accepts only a strict ISO form
 * with a mandatory offset and converts it to UTC. buildCalendarIndex validates every entry,
 * flattens all years into one list sorted by instant, rejects repeated or unordered instants, and
 * copies out the 立春 points. calendarIndex builds this once, lazily and under a mutex, and
 * lastPointAtOrBefore binary-searches the sorted points.
 */
#include "vespera/calendar.hpp"

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "vespera/error.hpp"
#include "vespera/jst.hpp"

namespace vespera {
namespace {

// Reads exactly count ASCII digits with no sign; returns nothing if the text is too short or any
// character is not a digit. For example, ("2024-02-04…", 0, 4) gives 2024.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> parseIsoInstant(std::string_view text) {
  // YYYY-MM-DDTHH:MM[:SS[.fff]](Z|±HH:MM)
  const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2);
  // All five digit runs succeeding means the text has at least 16 characters, so the separator
  // checks at 4, 7, 10 and 13 stay in bounds.
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':')
    return std::nullopt;
  // The day is checked against the parsed year's month length; hour 24 is rejected.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59)
    return std::nullopt;

  std::size_t pos = 16;
  std::int64_t millis = 0;
  // Seconds are optional; without them millis stays 0 and pos stays at 16.
  if (pos < text.size() && text[pos] == ':') {
    const auto second = digits(text, pos + 1, 2);
    if (!second || *second > 59) return std::nullopt;
    millis = *second * 1000LL;
    pos += 3;
    if (pos < text.size() && text[pos] == '.') {
      std::size_t end = pos + 1;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end == pos + 1) return std::nullopt;
      // Milliseconds from the first three fraction digits; finer digits are dropped.
      std::int64_t fraction = 0;
      // Pads short fractions with zeros: ".5" becomes 5, 50, then 500 ms, and ".123456" gives 123.
      for (std::size_t i = 0; i < 3; ++i)
        fraction = fraction * 10 + (pos + 1 + i < end ? text[pos + 1 + i] - '0' : 0);
      millis += fraction;
      pos = end;
    }
  }

  std::int64_t offsetMs = 0;
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    pos += 1;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const auto offHour = digits(text, pos + 1, 2), offMinute = digits(text, pos + 4, 2);
    if (!offHour || !offMinute || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        *offHour > 23 || *offMinute > 59)
      return std::nullopt;
    // "+09:00" gives 9 × 60 × 60000 = 32,400,000 ms; it is subtracted below, so 09:00 at +09:00 is
    // 00:00 UTC.
    offsetMs = (*offHour * 60LL + *offMinute) * 60'000LL * (text[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return std::nullopt;  // an instant without an offset is ambiguous
  }
  // Trailing characters after the offset make the whole text invalid.
  if (pos != text.size()) return std::nullopt;

  // Subtracting 2440588 makes 1970-01-01 day 0, so the result counts from the Unix epoch.
  const std::int64_t epochDays = julianDayNumber(*year, *month, *day) - 2440588;
  return epochDays * kMsPerDay + (*hour * 60LL + *minute) * 60'000LL + millis - offsetMs;
}

CalendarIndex buildCalendarIndex(std::string_view document) {
  // Parses without exceptions; a syntax error shows up as a discarded value and gets the same
  // format message.
  const auto parsed = nlohmann::json::parse(document, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("years") ||
      !parsed["years"].is_array())
    throw EngineError("暦データの形式が不正です");

  CalendarIndex index;
  for (const auto& entry : parsed["years"]) {
    if (!entry.is_object() || !entry.contains("year") || !entry["year"].is_number_integer() ||
        !entry.contains("setsuiri") || !entry["setsuiri"].is_array())
      throw EngineError("暦データの形式が不正です");
    // Each point keeps the year of the entry it came from as calendarYear, even though all years
    // are merged into one list.
    const int year = entry["year"].get<int>();
    for (const auto& term : entry["setsuiri"]) {
      if (!term.is_object() || !term.contains("at") || !term["at"].is_string() ||
          !term.contains("sekki") || !term["sekki"].is_string() || !term.contains("monthShi") ||
          !term["monthShi"].is_number_integer())
        throw EngineError("暦データの形式が不正です");
      const std::string& at = term["at"].get_ref<const std::string&>();
      const auto atMs = parseIsoInstant(at);
      if (!atMs) throw EngineError("暦データの日時が不正です: " + at);
      const int monthShi = term["monthShi"].get<int>();
      // monthShi is stored as a branch index, so only 0–11 is allowed.
      if (monthShi < 0 || monthShi > 11) throw EngineError("暦データの形式が不正です");
      index.points.push_back(SolarTermPoint{.atMs = *atMs,
                                            .monthShi = monthShi,
                                            .sekki = term["sekki"].get<std::string>(),
                                            .calendarYear = year});
    }
  }

  // Points may arrive in any order across years. After sorting, two terms at the same instant fail
  // the <= check below, so duplicates throw.
  std::stable_sort(index.points.begin(), index.points.end(),
                   [](const SolarTermPoint& a, const SolarTermPoint& b) { return a.atMs < b.atMs; });
  for (std::size_t i = 1; i < index.points.size(); ++i)
    if (index.points[i].atMs <= index.points[i - 1].atMs)
      throw EngineError("暦データの整合性エラー: 節入りが時系列順でない");

  // Copied after sorting, so the risshun points are also in time order.
  for (const SolarTermPoint& point : index.points)
    if (point.sekki == "立春") index.risshunPoints.push_back(point);
  return index;
}

const CalendarIndex& calendarIndex() {
  static std::mutex mutex;
  static std::unique_ptr<const CalendarIndex> built;
  std::lock_guard lock(mutex);
  // If the build throws, built stays null and the next call tries again. Once it is set it is
  // never reset, so the returned reference stays valid for the rest of the process.
  if (!built) built = std::make_unique<const CalendarIndex>(buildCalendarIndex(solarTermsDocument()));
  return *built;
}

// Needs points sorted by atMs. Returns the index of the last point with atMs ≤ t, or nothing when
// the points are empty or t comes before the first point. With points at 100, 200 and 300, t = 200
// gives index 1 and t = 50 gives nothing.
std::optional<std::size_t> lastPointAtOrBefore(std::span<const SolarTermPoint> points,
                                               std::int64_t t) {
  const auto after = std::upper_bound(points.begin(), points.end(), t,
                                      [](std::int64_t value, const SolarTermPoint& point) {
                                        return value < point.atMs;
                                      });
  if (after == points.begin()) return std::nullopt;
  return static_cast<std::size_t>(after - points.begin() - 1);
}

}  // namespace vespera
