#include "vespera/tenchusatsu.hpp"

#include "vespera/meishiki.hpp"

namespace vespera {

Tenchusatsu tenchusatsuOfDay(const Pillar& day) {
  const int decade = day.index / 10;
  const int first = (10 - 2 * decade + 12) % 12;
  return Tenchusatsu{.group = std::string(kTenchusatsuGroups[decade]),
                     .branches = {first, (first + 1) % 12},
                     .hasBirthYear = false,
                     .hasBirthMonth = false};
}

Tenchusatsu computeTenchusatsu(const Insen& insen) {
  Tenchusatsu t = tenchusatsuOfDay(insen.pillars.day);
  // The day branch is never tested: it cannot fall in its own decade's void.
  t.hasBirthYear = isVoidBranch(t, insen.pillars.year.shi);
  t.hasBirthMonth = isVoidBranch(t, insen.pillars.month.shi);
  return t;
}

}  // namespace vespera
