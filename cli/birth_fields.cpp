/*
 * Parses birth dates and times typed as text into CivilDate and TimeOfDay. Both parsers split on
 * their separator, require every piece to be non-empty digits, and convert each piece through
 * number, which also caps the digit count. parseTime checks hour and minute ranges itself;
 * parseDate checks only the form and leaves month and day ranges to callers and the engine.
 */
#include "birth_fields.hpp"

#include <charconv>
#include <vector>

namespace vespera::cli {
namespace {

// Rejects text longer than maxDigits before converting, so "19900" fails as a four-digit year;
// text that from_chars does not consume fully also fails.
std::optional<int> number(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Keeps empty pieces: "1990--01" splits into {"1990", "", "01"}, and allDigits then rejects the
// empty middle piece. The result always has one more piece than there are separators.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find(separator, start)) != std::string_view::npos; start = pos + 1)
    parts.push_back(text.substr(start, pos - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Empty text fails, and so does any sign, space or letter.
bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<CivilDate> parseDate(std::string_view text) {
  const auto parts = split(text, '-');
  if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]))
    return std::nullopt;
  // Single-digit month and day are allowed: "1990-6-5" becomes {1990, 6, 5}. Month 13 or day 31
  // still pass at this step.
  const auto year = number(parts[0], 4), month = number(parts[1], 2), day = number(parts[2], 2);
  if (!year || !month || !day) return std::nullopt;
  return CivilDate{.year = *year, .month = *month, .day = *day};
}

std::optional<TimeOfDay> parseTime(std::string_view text) {
  const auto parts = split(text, ':');
  // The hour may have one or two digits, but the minute must have exactly two: "7:05" passes and
  // "12:5" fails.
  if (parts.size() != 2 || !allDigits(parts[0]) || parts[1].size() != 2 || !allDigits(parts[1]))
    return std::nullopt;
  const auto hour = number(parts[0], 2), minute = number(parts[1], 2);
  if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  return TimeOfDay{.hour = *hour, .minute = *minute};
}

}  // namespace vespera::cli
