#include "vespera/school_tag.hpp"

#include <exception>

#include "vespera/bundle.hpp"
#include "vespera/kakukyoku.hpp"
#include "vespera/koyomi.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/suuriho.hpp"
#include "vespera/symbols.hpp"
#include "vespera/yosen.hpp"

namespace vespera {

SchoolTag schoolTag(const ChartInput& input, const School& school, const CalendarIndex& index) {
  if (birthDateError(input.date)) return {};
  try {
    // The patterns read only the pillars, the stars and the energy; the reading texts are not needed.
    const Insen insen = buildInsen(resolveKoyomi(birthMomentOf(input), school, index).koyomi, school);
    SchoolTag tag{.nikkan = std::string(kStemNames[insen.pillars.day.kan])};
    for (const Kakukyoku& k : evaluateKakukyoku(insen, computeYosen(insen), computeSuuriho(insen)))
      tag.kakuryoku.push_back(k.name);
    return tag;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace vespera
