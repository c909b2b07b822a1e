#pragma once
// Hidden-stem table (蔵干表) with its day thresholds and the 二十八元.

#include <array>
#include <span>

namespace vespera {

struct ZokanSegment {
  int untilDay = 31;  // applies up to and including this day count
  int kan = 0;
};

struct ZokanEntry {
  std::span<const ZokanSegment> segments;
  std::span<const int> nijuhachigen;
};

using ZokanTable = std::span<const ZokanEntry>;

// The one table both shipped schools share, indexed by branch.
ZokanTable standardZokanTable();

// Hidden stem of an entry for a day count; counts outside 1–31 are clamped.
int zokanFor(const ZokanEntry& entry, int dayCount);

}  // namespace vespera
