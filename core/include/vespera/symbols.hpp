#pragma once
// The cyclic symbols of the discipline and the fixed vocabularies built on them.
// Symbols travel as small integers; names are for display, text keys and name-valued fields.

#include <array>
#include <optional>
#include <string_view>

namespace vespera {

inline constexpr std::array<std::string_view, 10> kStemNames{
    "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

inline constexpr std::array<std::string_view, 12> kBranchNames{
    "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

// Generation order: each phase generates the next and controls the one two steps ahead.
inline constexpr std::array<std::string_view, 5> kPhaseNames{"木", "火", "土", "金", "水"};

inline constexpr std::array<int, 10> kStemPhase{0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
inline constexpr std::array<int, 12> kBranchPhase{4, 2, 0, 0, 2, 1, 1, 2, 3, 3, 2, 4};

inline constexpr std::array<std::string_view, 10> kStemPhaseNames{
    "木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
inline constexpr std::array<std::string_view, 10> kStemPolarityNames{
    "陽", "陰", "陽", "陰", "陽", "陰", "陽", "陰", "陽", "陰"};
inline constexpr std::array<std::string_view, 12> kBranchPolarityNames{
    "陽", "陰", "陽", "陰", "陽", "陰", "陽", "陰", "陽", "陰", "陽", "陰"};

// Relation step r = (phase(b) - phase(a) + 5) mod 5, seen from a.
enum class PhaseRelation { same = 0, iGenerate = 1, iControl = 2, controlsMe = 3, generatesMe = 4 };

constexpr int phaseRelationStep(int phaseA, int phaseB) { return ((phaseB - phaseA) % 5 + 5) % 5; }
constexpr int phaseControlling(int phase) { return (phase + 3) % 5; }
constexpr int phaseGenerating(int phase) { return (phase + 4) % 5; }
constexpr int phaseControlledBy(int phase) { return (phase + 2) % 5; }

// Main stars (十大主星): row = relation step, column 0 = same polarity, 1 = different.
inline constexpr std::array<std::array<std::string_view, 2>, 5> kMainStarTable{{
    {"貫索星", "石門星"},
    {"鳳閣星", "調舒星"},
    {"禄存星", "司禄星"},
    {"車騎星", "牽牛星"},
    {"龍高星", "玉堂星"},
}};

inline constexpr std::array<std::string_view, 10> kMainStarNames{
    "貫索星", "石門星", "鳳閣星", "調舒星", "禄存星", "司禄星", "車騎星", "牽牛星", "龍高星", "玉堂星"};

// Subordinate stars (十二大従星) in the order of the twelve stages, from 長生.
inline constexpr std::array<std::string_view, 12> kSubordinateStarNames{
    "天貴星", "天恍星", "天南星", "天禄星", "天将星", "天堂星",
    "天胡星", "天極星", "天庫星", "天馳星", "天報星", "天印星"};
inline constexpr std::array<std::string_view, 12> kTwelveStageNames{
    "長生", "沐浴", "冠帯", "建禄", "帝旺", "衰", "病", "死", "墓", "絶", "胎", "養"};
// Energy points of the 数理法, parallel to kSubordinateStarNames.
inline constexpr std::array<int, 12> kSubordinateStarEnergy{9, 7, 10, 11, 12, 8, 4, 2, 5, 1, 3, 6};

// Branch at which each stem's twelve-stage walk begins (長生).
inline constexpr std::array<int, 10> kChouseiBranch{11, 6, 2, 9, 2, 9, 5, 0, 8, 3};

// Stem [0, 9] of a stem name, or nothing for any other text.
constexpr std::optional<int> stemIndexOf(std::string_view name) {
  for (int i = 0; i < 10; ++i)
    if (kStemNames[i] == name) return i;
  return std::nullopt;
}
// Branch [0, 11] of a branch name, or nothing for any other text.
constexpr std::optional<int> branchIndexOf(std::string_view name) {
  for (int i = 0; i < 12; ++i)
    if (kBranchNames[i] == name) return i;
  return std::nullopt;
}

// juseiEnergy: subordinate-star name → energy points; 0 for a name that is not a subordinate star.
constexpr int juseiEnergy(std::string_view starName) {
  for (std::size_t i = 0; i < kSubordinateStarNames.size(); ++i)
    if (kSubordinateStarNames[i] == starName) return kSubordinateStarEnergy[i];
  return 0;
}

// Phase [0, 4] of a main star itself (independent of any day stem), or nothing for a name that
// is not a main star.
constexpr std::optional<int> mainStarPhase(std::string_view starName) {
  for (int r = 0; r < 5; ++r)
    for (int p = 0; p < 2; ++p)
      if (kMainStarTable[r][p] == starName) return r;  // the star table rows run 木 火 土 金 水
  return std::nullopt;
}

// Empty for a name that is not a main star.
constexpr std::string_view mainStarPhaseName(std::string_view starName) {
  const auto phase = mainStarPhase(starName);
  return phase ? kPhaseNames[*phase] : std::string_view{};
}

}  // namespace vespera
