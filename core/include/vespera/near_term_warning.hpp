#pragma once
// The warning for a birth whose recorded time lies close to a sectional term: a client's time is
// often known only to five or fifteen minutes, and on the other side of the term the month pillar
// and the hidden stems differ (and the year pillar, at 立春).

#include <cstdint>
#include <optional>
#include <string>

#include "vespera/calendar.hpp"

namespace vespera {

// A birth this many minutes or fewer from a term's minute is warned about.
inline constexpr std::int64_t kNearTermMinutes = 30;

// The line for `warnings` when birthMs (a whole JST minute of a known birth time) lies within
// kNearTermMinutes of a term of the index, or nothing. A birth in the term's own minute already
// belongs to the new month, so it is "after" the term, and one minute earlier crosses back.
std::optional<std::string> nearTermWarning(std::int64_t birthMs, const CalendarIndex& index);

}  // namespace vespera
