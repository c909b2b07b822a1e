#pragma once
// One value of the sixty-cycle and the two ways of making one.

#include <string>

namespace vespera {

struct Pillar {
  int index = 0;  // 0 = 甲子 … 59 = 癸亥
  int kan = 0;    // stem, index mod 10
  int shi = 0;    // branch, index mod 12
  friend bool operator==(const Pillar&, const Pillar&) = default;
};

// Wraps any integer into the cycle, so stepping backwards from 甲子 lands on 癸亥.
constexpr Pillar kanshiFromIndex(long long n) {
  const int index = static_cast<int>(((n % 60) + 60) % 60);
  return Pillar{.index = index, .kan = index % 10, .shi = index % 12};
}

// Cycle index of a stem–branch pair, or -1 when their parities differ.
constexpr int pairIndex(int stem, int branch) {
  for (int i = stem; i < 60; i += 10)
    if (i % 12 == branch) return i;
  return -1;
}

std::string pillarLabel(const Pillar& pillar);

}  // namespace vespera
