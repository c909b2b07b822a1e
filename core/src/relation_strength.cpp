/*
 * Ranks relations between a guest pillar and the natal pillars by a fixed weight table and turns
 * the strongest into a short day-card reading. strongestRelation picks the highest-weighted
 * relation, finds the natal pillar it strikes, and attaches its category and phenomenon text.
 * dayCardReading uses that result, or a quiet-day text keyed by the day stem's phase when no
 * relation has positive weight.
 */
#include "vespera/relation_strength.hpp"

#include <utility>

#include "vespera/builtin_prose.hpp"
#include "vespera/symbols.hpp"

namespace vespera {

// Unknown kinds weigh 0 and can never be chosen as strongest.
int relationWeight(std::string_view kind) {
  constexpr std::pair<std::string_view, int> kWeights[] = {
      {"天剋地冲", 6}, {"対冲", 5}, {"刑", 4}, {"害", 3}, {"破", 3}, {"大半会", 2},
      {"三合会局", 2}, {"支合", 1}, {"半会", 1}, {"律音", 1}, {"納音", 1},
  };
  for (const auto& [name, weight] : kWeights)
    if (name == kind) return weight;
  return 0;
}

std::string_view relationCategory(std::string_view kind) {
  // The five clash kinds are sanpou; every other kind, unknown ones included, is gohou.
  for (std::string_view clash : {"天剋地冲", "対冲", "刑", "害", "破"})
    if (clash == kind) return "sanpou";
  return "gohou";
}

std::string_view struckBranchLabel(std::string_view pillarKey) {
  if (pillarKey == "year") return "年支";
  if (pillarKey == "month") return "月支";
  // Any key other than year or month labels the day branch.
  return "日支";
}

std::optional<StrongestRelation> strongestRelation(const std::vector<GuestRelation>& relations) {
  const GuestRelation* best = nullptr;
  int bestWeight = 0;
  for (const GuestRelation& relation : relations)
    if (const int weight = relationWeight(relation.kind); weight > bestWeight) {
      best = &relation;
      bestWeight = weight;
    }
  if (!best) return std::nullopt;

  // Takes the first non-guest key, and defaults to day when the list is empty or holds only guest.
  std::string_view pillar = "day";
  for (const std::string& key : best->pillars)
    if (key != "guest") {
      pillar = key;
      break;
    }
  const std::string_view against = struckBranchLabel(pillar);
  return StrongestRelation{.name = best->kind,
                           .category = std::string(relationCategory(best->kind)),
                           .against = std::string(against),
                           .phenomenon = std::string(relationPhenomenon(best->kind, against))};
}

std::string dayCardReading(const std::vector<GuestRelation>& relations, int dayStem) {
  const auto strongest = strongestRelation(relations);
  if (!strongest) {
    // A stem outside 0..9 cannot index kStemPhase and gets the fixed fallback text.
    const bool isStem = dayStem >= 0 && dayStem < 10;
    return std::string(isStem ? quietDayText(kStemPhase[static_cast<std::size_t>(dayStem)]) : kQuietDayFallback);
  }
  // A reading specific to the relation and the struck branch comes first; otherwise generic text
  // is chosen by category.
  if (const auto text = dayReading(strongest->name, strongest->against)) return strongest->name + "：" + std::string(*text);
  if (strongest->category == "gohou")
    return strongest->name + "：物事がまとまりやすい収穫日。契約・発信・人との約束に最適です。";
  return strongest->name + "：摩擦や予定変更が起きやすい注意日。新規より確認・調整に徹すると吉。";
}

}  // namespace vespera
