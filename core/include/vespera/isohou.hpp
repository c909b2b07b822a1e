#pragma once
// 位相法: the combinations and clashes that arise when pillars meet.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/kanshi.hpp"
#include "vespera/meishiki.hpp"

namespace vespera {

struct SangouGroup {
  std::array<int, 3> branches;  // first, centre, last
  std::string_view name;
};
struct HouiGroup {
  std::array<int, 3> branches;
  std::string_view name;
};

inline constexpr std::array<SangouGroup, 4> kSangouGroups{{
    {{8, 0, 4}, "申子辰の水局"},
    {{2, 6, 10}, "寅午戌の火局"},
    {{5, 9, 1}, "巳酉丑の金局"},
    {{11, 3, 7}, "亥卯未の木局"},
}};
inline constexpr std::array<HouiGroup, 4> kHouiGroups{{
    {{2, 3, 4}, "寅卯辰の東方"},
    {{5, 6, 7}, "巳午未の南方"},
    {{8, 9, 10}, "申酉戌の西方"},
    {{11, 0, 1}, "亥子丑の北方"},
}};

// The pair predicates below take branches in [0, 11] (子 … 亥) or stems in [0, 9] (甲 … 癸);
// each is symmetric in its two arguments.
bool isShigou(int branchA, int branchB);   // 支合: two different branches summing to 1 mod 12 (子丑, 寅亥 …)
bool isChu(int branchA, int branchB);      // 対冲: branches six apart (子午, 丑未 …)
bool isKokuStems(int stemA, int stemB);    // 剋: either stem's phase controls the other's
bool isKangou(int stemA, int stemB);       // 干合: stems five apart (甲己, 乙庚 …)
bool isKei(int branchA, int branchB);      // 刑, including the self-punishing pairs (辰辰 …)
bool isGai(int branchA, int branchB);      // 害
bool isHa(int branchA, int branchB);       // 破
// Branches in [0, 11]. Name of the 三合 group of which the pair is a half (centre plus one end),
// or nothing.
std::optional<std::string_view> hankaiName(int branchA, int branchB);

struct Relation {
  std::string kind;
  std::optional<std::string> detail;  // the 三合 group name of 半会 and 大半会
  friend bool operator==(const Relation&, const Relation&) = default;
};

struct GuestRelation {
  std::string kind;
  std::vector<std::string> pillars;  // "guest" followed by one or two of "year", "month", "day"
  std::optional<std::string> detail;
  friend bool operator==(const GuestRelation&, const GuestRelation&) = default;
};

enum class MatchType { gohou, sanpou };
std::string_view matchTypeId(MatchType type);

struct BranchMatch {
  MatchType type = MatchType::gohou;
  std::string name;
  friend bool operator==(const BranchMatch&, const BranchMatch&) = default;
};

std::vector<Relation> pairRelations(const Pillar& a, const Pillar& b);
std::vector<GuestRelation> guestRelations(const Insen& insen, const Pillar& guest);
std::vector<BranchMatch> branchMatches(const Pillar& natal, const Pillar& other);

// The one order every collected match list is sorted by: against the day branch first, then
// joining before clashing, otherwise as collected. Use with std::stable_sort.
template <class T>
bool matchPrecedes(const T& a, const T& b) {
  if (a.isHoushoukyu != b.isHoushoukyu) return a.isHoushoukyu;
  return a.type == MatchType::gohou && b.type == MatchType::sanpou;
}

enum class PhaseRelationKind { hiwa, sousei, soukoku };
enum class PhaseRelationFrom { a, b, none };
struct PhaseRelationResult {
  PhaseRelationKind kind = PhaseRelationKind::hiwa;
  PhaseRelationFrom from = PhaseRelationFrom::none;
  friend bool operator==(const PhaseRelationResult&, const PhaseRelationResult&) = default;
};
std::string_view phaseRelationKindId(PhaseRelationKind kind);
std::string_view phaseRelationFromId(PhaseRelationFrom from);

// Phases in [0, 4] (木 火 土 金 水).
PhaseRelationResult phaseRelation(int phaseA, int phaseB);

struct SoukokuNode {
  std::string id;      // "day-kan", "day-shi", …
  std::string pillar;  // "day", "month", "year"
  std::string layer;   // "kan" or "shi"
  int glyphIndex = 0;
  std::string gogyo;
  std::string inyo;
  double x = 0;
  double y = 0;
};
struct SoukokuEdge {
  std::string from;
  std::string to;
  PhaseRelationKind kind = PhaseRelationKind::hiwa;
  std::string route;  // "vertical", "diagonal", "adjacent", "skip"
};
struct SoukokuCounts {
  int hiwa = 0;
  int sousei = 0;
  int soukoku = 0;
  friend bool operator==(const SoukokuCounts&, const SoukokuCounts&) = default;
};
struct SoukokuGraph {
  std::vector<SoukokuNode> nodes;
  std::vector<SoukokuEdge> edges;
  SoukokuCounts counts;
};

SoukokuGraph soukokuGraph(const Insen& insen);

}  // namespace vespera
