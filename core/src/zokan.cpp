/*
 * Holds the built-in hidden-stem table and picks one stem from a row for a given day count. Each
 * of the twelve rows pairs a list of segments, ordered by rising untilDay, with a Gen list that
 * repeats the same kan values in segment order. standardZokanTable hands out the twelve rows as
 * kTable orders them. zokanFor clamps the count and returns the kan of the first segment whose
 * untilDay reaches it.
 */
#include "vespera/zokan.hpp"

#include <algorithm>

namespace vespera {
namespace {

// Every row ends with untilDay 31, and zokanFor clamps counts to at most 31, so some segment in
// each row always matches.
constexpr ZokanSegment kNe[] = {{31, 9}};
constexpr ZokanSegment kUshi[] = {{9, 9}, {12, 7}, {31, 5}};
constexpr ZokanSegment kTora[] = {{7, 4}, {14, 2}, {31, 0}};
constexpr ZokanSegment kU[] = {{31, 1}};
constexpr ZokanSegment kTatsu[] = {{9, 1}, {12, 9}, {31, 4}};
constexpr ZokanSegment kMi[] = {{5, 4}, {14, 6}, {31, 2}};
constexpr ZokanSegment kUma[] = {{19, 5}, {31, 3}};
constexpr ZokanSegment kHitsuji[] = {{9, 3}, {12, 1}, {31, 5}};
constexpr ZokanSegment kSaru[] = {{10, 4}, {13, 8}, {31, 6}};
constexpr ZokanSegment kTori[] = {{31, 7}};
constexpr ZokanSegment kInu[] = {{9, 7}, {12, 3}, {31, 4}};
constexpr ZokanSegment kI[] = {{12, 0}, {31, 8}};

// Each Gen list holds its row's segment kan values in the same order, for example kToraGen {4, 2,
// 0} for kTora.
constexpr int kNeGen[] = {9};
constexpr int kUshiGen[] = {9, 7, 5};
constexpr int kToraGen[] = {4, 2, 0};
constexpr int kUGen[] = {1};
constexpr int kTatsuGen[] = {1, 9, 4};
constexpr int kMiGen[] = {4, 6, 2};
constexpr int kUmaGen[] = {5, 3};
constexpr int kHitsujiGen[] = {3, 1, 5};
constexpr int kSaruGen[] = {4, 8, 6};
constexpr int kToriGen[] = {7};
constexpr int kInuGen[] = {7, 3, 4};
constexpr int kIGen[] = {0, 8};

constexpr ZokanEntry kTable[12] = {
    {kNe, kNeGen},       {kUshi, kUshiGen},         {kTora, kToraGen}, {kU, kUGen},
    {kTatsu, kTatsuGen}, {kMi, kMiGen},             {kUma, kUmaGen},   {kHitsuji, kHitsujiGen},
    {kSaru, kSaruGen},   {kTori, kToriGen},         {kInu, kInuGen},   {kI, kIGen},
};

}  // namespace

ZokanTable standardZokanTable() { return kTable; }

int zokanFor(const ZokanEntry& entry, int dayCount) {
  // Counts below 1 become 1 and counts above 31 become 31. With kTora and a count of 10, {7, 4} is
  // skipped because 7 < 10, and {14, 2} matches, so the result is 2.
  const int count = std::clamp(dayCount, 1, 31);
  for (const ZokanSegment& segment : entry.segments)
    if (segment.untilDay >= count) return segment.kan;
  // Used only when no untilDay is as large as the count; the last segment's kan is returned in
  // that case.
  return entry.segments.back().kan;
}

}  // namespace vespera
