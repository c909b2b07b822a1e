#pragma once
// One value of the sixty-cycle and the two ways of making one.

#include <optional>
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

// Cycle index [0, 59] of stem [0, 9] and branch [0, 11], or nothing when their parities differ
// (甲丑 never occurs).
constexpr std::optional<int> pairIndex(int stem, int branch) {
  for (int i = stem; i < 60; i += 10)
    if (i % 12 == branch) return i;
  return std::nullopt;
}

std::string pillarLabel(const Pillar& pillar);

}  // namespace vespera
