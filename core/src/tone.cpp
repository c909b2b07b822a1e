/*
 * Converts a Tone to its string id and back. parseTone returns nullopt for any unrecognised id,
 * and toneId maps standard, and any value the switch does not list, to "standard".
 */
#include "vespera/tone.hpp"

namespace vespera {

std::string_view toneId(Tone tone) {
  switch (tone) {
    case Tone::assertive: return "assertive";
    case Tone::gentle: return "gentle";
    case Tone::standard: break;
  }
  return "standard";
}

std::optional<Tone> parseTone(std::string_view id) {
  // Matching is exact and case-sensitive.
  if (id == "standard") return Tone::standard;
  if (id == "assertive") return Tone::assertive;
  if (id == "gentle") return Tone::gentle;
  return std::nullopt;
}

}  // namespace vespera
