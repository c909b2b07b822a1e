#pragma once
// The compute entry: validates a birth and returns the whole chart, or the reader's error text.

#include <optional>
#include <string>
#include <string_view>

#include "vespera/chart_input.hpp"
#include "vespera/daiun.hpp"
#include "vespera/fortune.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/uchuban.hpp"
#include "vespera/tone.hpp"

namespace vespera {

struct ChartBundle {
  Meishiki meishiki;
  Daiun daiun;
  std::vector<FortuneRow> nenun;  // twelve years from the year before the program started
  UchubanGeometry uchuban;
};

// Exactly one of the two is present.
struct BundleResult {
  std::optional<ChartBundle> bundle;
  std::optional<std::string> error;
};

// The reader-facing message for a civil date that cannot be a birth date, or nothing.
std::optional<std::string> birthDateError(const CivilDate& date);

// Never throws. nenunStartYear is the first civil year of the year-fortune rows (the year before
// the program started); the engine never reads a clock itself.
BundleResult computeBundle(const ChartInput& input, std::string_view schoolId,
                           const TextOverrides& textOverrides, Tone tone, int nenunStartYear);

}  // namespace vespera
