/*
 * Scores five-phase energy for a chart. Each of six stems, the three heavenly stems and the three
 * hidden stems from zokan, is placed on the year, month and day branches. Each placement earns the
 * energy of the subordinate star that the stem has there. Row subtotals are added into the stem's
 * phase bucket, and then the total and the strongest phase are taken.
 */
#include "vespera/suuriho.hpp"

#include "vespera/meishiki.hpp"
#include "vespera/stars.hpp"
#include "vespera/symbols.hpp"

namespace vespera {

Suuriho computeSuuriho(const Insen& insen) {
  const auto& p = insen.pillars;
  const std::array<int, 3> branches{p.year.shi, p.month.shi, p.day.shi};
  const std::pair<std::string_view, int> sources[] = {
      {"yearKan", p.year.kan},           {"monthKan", p.month.kan},           {"dayKan", p.day.kan},
      {"yearZokan", insen.zokan.year}, {"monthZokan", insen.zokan.month}, {"dayZokan", insen.zokan.day},
  };

  Suuriho result;
  for (const auto& [source, stem] : sources) {
    SuurihoRow row{.source = std::string(source), .kan = stem,
                   .gogyo = std::string(kStemPhaseNames[stem]), .points = {}, .subtotal = 0};
    // Each stem stands on its own twelve-stage cycle, not on the day stem's.
    for (std::size_t i = 0; i < 3; ++i) {
      // Each row always has exactly three points, one per pillar branch, and its subtotal is their
      // sum.
      row.points[i] = juseiEnergy(juseiOf(stem, branches[i]));
      row.subtotal += row.points[i];
    }
    // Several rows can share a phase, so this adds to the bucket rather than setting it.
    result.byGogyo[kStemPhase[stem]] += row.subtotal;
    result.breakdown.push_back(std::move(row));
  }

  int dominant = 0;  // ties go to the phase earlier in cycle order
  for (int phase = 0; phase < 5; ++phase) {
    result.total += result.byGogyo[phase];
    // Strict greater-than is what keeps the earlier phase: with phases 1 and 3 both at 20,
    // dominant stays 1, and with every bucket at zero it stays 0.
    if (result.byGogyo[phase] > result.byGogyo[dominant]) dominant = phase;
  }
  result.dominant = std::string(kPhaseNames[dominant]);
  return result;
}

}  // namespace vespera
