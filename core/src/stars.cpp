/*
 * Turns a pair of stems into one of the main stars, and a stem with a branch into one of the
 * twelve subordinate stars, by table lookup.
 */
#include "vespera/stars.hpp"

#include <cassert>

#include "vespera/symbols.hpp"

namespace vespera {

std::string_view shuseiOf(int dayStem, int otherStem) {
  assert(dayStem >= 0 && dayStem < 10 && otherStem >= 0 && otherStem < 10);
  const int step = phaseRelationStep(kStemPhase[dayStem], kStemPhase[otherStem]);
  // Stems of equal parity share polarity, so both even or both odd use column 0 of the relation
  // row, and a mixed pair uses column 1.
  const int column = dayStem % 2 == otherStem % 2 ? 0 : 1;
  return kMainStarTable[step][column];
}

std::string_view juseiOf(int stem, int branch) {
  assert(stem >= 0 && stem < 10 && branch >= 0 && branch < 12);
  const int start = kChouseiBranch[stem];
  // Yang stems walk the branches forward from 長生, yin stems backward.
  const int step = stem % 2 == 0 ? (branch - start + 12) % 12 : (start - branch + 12) % 12;
  return kSubordinateStarNames[step];
}

}  // namespace vespera
