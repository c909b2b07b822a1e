#pragma once
// The compiled-in solar-term calendar and the index built from it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vespera {

struct SolarTermPoint {
  std::int64_t atMs = 0;
  int monthShi = 0;
  std::string sekki;
  int calendarYear = 0;
};

struct CalendarIndex {
  std::vector<SolarTermPoint> points;          // ascending atMs
  std::vector<SolarTermPoint> risshunPoints;   // the 立春 subset, same order
};

// The calendar document as compiled into the program.
std::string_view solarTermsDocument();

// Parses and orders the document's terms. Throws EngineError on bad data.
CalendarIndex buildCalendarIndex(std::string_view document);

// The index of the compiled-in document, built on first use and kept for the program's life.
// A failed build throws and stores nothing, so the next call tries again.
const CalendarIndex& calendarIndex();

// Position of the last point whose instant is at or before t; a term in the very minute counts
// as passed.
std::optional<std::size_t> lastPointAtOrBefore(std::span<const SolarTermPoint> points,
                                               std::int64_t t);

// Epoch ms of an ISO-8601 date-time with offset ("1984-02-05T00:19+09:00"), or nothing.
std::optional<std::int64_t> parseIsoInstant(std::string_view text);

}  // namespace vespera
