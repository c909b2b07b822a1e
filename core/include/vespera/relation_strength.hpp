#pragma once
// How strongly a phase relation weighs, and the one relation a row is condensed to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/isohou.hpp"

namespace vespera {

// 天剋地冲 6 … 律音・納音 1; kinds such as 方三位 and 干合 weigh 0 and are never chosen.
int relationWeight(std::string_view kind);
// "sanpou" for the five clashes, "gohou" for every other kind.
std::string_view relationCategory(std::string_view kind);
// "年支", "月支" or "日支" for a natal pillar key.
std::string_view struckBranchLabel(std::string_view pillarKey);

struct StrongestRelation {
  std::string name;
  std::string category;
  std::string against;
  std::string phenomenon;
  friend bool operator==(const StrongestRelation&, const StrongestRelation&) = default;
};

// The first relation of the highest weight above 0, or nothing.
std::optional<StrongestRelation> strongestRelation(const std::vector<GuestRelation>& relations);

// The short reading under a day card: the strongest relation's name with its day text, a text of
// its category when the table has no row for it, or the quiet-day text of the day stem's phase
// when nothing weighs. dayStem 0–9; any other value reads as a day without a phase.
std::string dayCardReading(const std::vector<GuestRelation>& relations, int dayStem);

}  // namespace vespera
