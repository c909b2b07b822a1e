#pragma once
// Reading tone and the reader's text overrides; both are carried into the reading assembly.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vespera {

enum class Tone { standard, assertive, gentle };

std::string_view toneId(Tone tone);
std::optional<Tone> parseTone(std::string_view id);

// Text id → paragraphs that replace the default reading text.
using TextOverrides = std::map<std::string, std::vector<std::string>, std::less<>>;

}  // namespace vespera
