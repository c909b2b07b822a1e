#pragma once
// The two star look-ups: main star of a stem seen from the day stem, and the twelve-stage star.

#include <string_view>

namespace vespera {

std::string_view shuseiOf(int dayStem, int otherStem);
std::string_view juseiOf(int stem, int branch);

}  // namespace vespera
