/*
 * Builds the star chart. Each of five positions gets the main star formed by the day stem against
 * one stem, and the three life periods get the subordinate star of the day stem on one branch.
 * findYosenPosition looks up position metadata by key.
 */
#include "vespera/yosen.hpp"

#include "vespera/meishiki.hpp"
#include "vespera/stars.hpp"

namespace vespera {

Yosen computeYosen(const Insen& insen) {
  const auto& p = insen.pillars;
  const int d = p.day.kan;
  const auto star = [&](int stem) { return std::string(shuseiOf(d, stem)); };
  const auto stage = [&](int branch) { return std::string(juseiOf(d, branch)); };
  return Yosen{
      .stars = {.north = star(p.year.kan),
                .center = star(insen.zokan.month),
                .south = star(p.month.kan),
                .east = star(insen.zokan.day),
                .west = star(insen.zokan.year)},
      .jusei = {.early = stage(p.year.shi), .middle = stage(p.day.shi), .late = stage(p.month.shi)},
  };
}

const YosenPosition* findYosenPosition(std::string_view key) {
  // This is a linear search that returns nullptr for an unknown key.
  for (const YosenPosition& position : kYosenPositions)
    if (position.key == key) return &position;
  return nullptr;
}

}  // namespace vespera
