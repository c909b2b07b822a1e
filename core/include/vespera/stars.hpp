#pragma once
// The two star look-ups: main star of a stem seen from the day stem, and the twelve-stage star.

#include <string_view>

namespace vespera {

// The 十大主星 that otherStem is seen from dayStem; both stems in [0, 9]. Always one of the ten.
std::string_view shuseiOf(int dayStem, int otherStem);
// The 十二大従星 of a stem [0, 9] standing on a branch [0, 11]. Always one of the twelve.
std::string_view juseiOf(int stem, int branch);

}  // namespace vespera
