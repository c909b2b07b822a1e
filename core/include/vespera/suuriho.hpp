#pragma once
// 数理法: the six stems of the 陰占 each met with the three branches, summed by phase.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vespera {

struct Insen;

struct SuurihoRow {
  std::string source;  // "yearKan", "monthKan", "dayKan", "yearZokan", "monthZokan", "dayZokan"
  int kan = 0;
  std::string gogyo;
  std::array<int, 3> points{};  // against the year, month and day branch
  int subtotal = 0;
  friend bool operator==(const SuurihoRow&, const SuurihoRow&) = default;
};

struct Suuriho {
  int total = 0;
  std::array<int, 5> byGogyo{};  // 木 火 土 金 水
  std::string dominant;
  std::vector<SuurihoRow> breakdown;
  friend bool operator==(const Suuriho&, const Suuriho&) = default;
};

// Romanised keys of the five phases, in cycle order.
inline constexpr std::array<std::string_view, 5> kSuurihoScoreKeys{"mokku", "kaku", "doko", "ginku", "suiku"};

Suuriho computeSuuriho(const Insen& insen);

}  // namespace vespera
