#pragma once
// Text forms of the birth fields as a reader types them on the command line or in a batch file.

#include <optional>
#include <string_view>

#include "vespera/chart_input.hpp"

namespace vespera::cli {

// "1990-06-15" (digits only; the numbers themselves are checked by the engine).
std::optional<CivilDate> parseDate(std::string_view text);
// "12:00", hour 0–23 and minute 0–59.
std::optional<TimeOfDay> parseTime(std::string_view text);

inline constexpr std::string_view kTimeFormatMessage = "出生時刻は 0:00〜23:59 の HH:MM 形式で指定してください";
inline constexpr std::string_view kGenderMessage = "性別は female または male で指定してください";

}  // namespace vespera::cli
