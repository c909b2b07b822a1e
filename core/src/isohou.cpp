/*
 * Detects relations between pillars and branches by index arithmetic on stems (0 to 9) and
 * branches (0 to 11) plus small pair tables. pairRelations compares two pillars and lists every
 * relation found, in a fixed order. guestRelations runs it between a guest pillar and each natal
 * pillar and adds three-branch groups formed with pairs of natal branches. branchMatches sorts
 * branch-only relations into the gohou and sanpou match types. phaseRelation turns
 * phaseRelationStep into a kind and direction, and soukokuGraph lays the three natal pillars out
 * as six nodes linked pairwise by those results.
 */
#include "vespera/isohou.hpp"

#include <algorithm>
#include <utility>

#include "vespera/symbols.hpp"

namespace vespera {
namespace {

using BranchPair = std::pair<int, int>;

// Unordered pairs, since inPairTable checks both orders; the self pairs make isKei true for a == b
// on branches 4, 6, 9 and 11.
constexpr BranchPair kKei[] = {{0, 3}, {2, 5}, {5, 8}, {8, 2}, {1, 10}, {10, 7},
                               {7, 1}, {4, 4}, {6, 6}, {9, 9}, {11, 11}};
constexpr BranchPair kGai[] = {{0, 7}, {1, 6}, {2, 5}, {3, 4}, {8, 11}, {9, 10}};
constexpr BranchPair kHa[] = {{0, 9}, {1, 4}, {2, 11}, {3, 6}, {5, 8}, {7, 10}};

template <std::size_t N>
bool inPairTable(const BranchPair (&table)[N], int a, int b) {
  return std::any_of(std::begin(table), std::end(table), [&](const BranchPair& p) {
    return (p.first == a && p.second == b) || (p.first == b && p.second == a);
  });
}

// True only when a, b and c are three distinct branches and every branch of the group is among
// them; any repeated branch fails at once.
template <class Group>
bool groupWithin(const Group& group, int a, int b, int c) {
  if (a == b || b == c || a == c) return false;
  return std::all_of(group.branches.begin(), group.branches.end(),
                     [&](int x) { return x == a || x == b || x == c; });
}

constexpr std::array<std::string_view, 3> kPillarKeys{"year", "month", "day"};

// 0, 1 and 2 map to year, month and day, matching kPillarKeys.
const Pillar& pillarAt(const Insen& insen, std::size_t i) {
  return i == 0 ? insen.pillars.year : i == 1 ? insen.pillars.month : insen.pillars.day;
}

}  // namespace

// Branches whose indexes sum to 1 mod 12 pair up, e.g. 0 with 1, or 2 with 11 (13 % 12 = 1).
bool isShigou(int a, int b) { return a != b && (a + b) % 12 == 1; }
// Branches six apart in either direction, e.g. 3 and 9 give (3 - 9 + 12) % 12 = 6; the +12 keeps
// the remainder non-negative.
bool isChu(int a, int b) { return (a - b + 12) % 12 == 6; }
// Stems clash when their phases are 2 or 3 steps apart by phaseRelationStep, the same steps
// phaseRelation reports as soukoku.
bool isKokuStems(int a, int b) {
  const int r = phaseRelationStep(kStemPhase[a], kStemPhase[b]);
  return r == 2 || r == 3;
}
// Stems five apart in either direction, e.g. 0 and 5, or 7 and 2.
bool isKangou(int a, int b) { return (a - b + 10) % 10 == 5; }
bool isKei(int a, int b) { return inPairTable(kKei, a, b); }
bool isGai(int a, int b) { return inPairTable(kGai, a, b); }
bool isHa(int a, int b) { return inPairTable(kHa, a, b); }

// Half of a three-branch group: the group's middle branch with either end, in either order, while
// the two ends alone do not count. The first matching group in kSangouGroups gives the name.
std::optional<std::string_view> hankaiName(int a, int b) {
  if (a == b) return std::nullopt;
  for (const SangouGroup& group : kSangouGroups) {
    const int centre = group.branches[1];
    const auto isEnd = [&](int x) { return x == group.branches[0] || x == group.branches[2]; };
    if ((a == centre && isEnd(b)) || (b == centre && isEnd(a))) return group.name;
  }
  return std::nullopt;
}

// Any type other than gohou maps to "sanpou".
std::string_view matchTypeId(MatchType type) { return type == MatchType::gohou ? "gohou" : "sanpou"; }

// Several relations can apply at once and are listed in a fixed order. With equal stems, opposite
// branches give 納音 alone and a half group becomes 大半会; with clashing stems, opposite branches give
// 天剋地冲 instead of 対冲.
std::vector<Relation> pairRelations(const Pillar& a, const Pillar& b) {
  std::vector<Relation> relations;
  const auto add = [&](std::string_view kind, std::optional<std::string_view> detail = std::nullopt) {
    relations.push_back(Relation{.kind = std::string(kind),
                                 .detail = detail ? std::optional<std::string>(*detail) : std::nullopt});
  };
  const bool sameStem = a.kan == b.kan;
  if (a.index == b.index) add("律音");
  if (sameStem && isChu(a.shi, b.shi)) add("納音");
  if (isKangou(a.kan, b.kan)) add("干合");
  if (isShigou(a.shi, b.shi)) add("支合");
  if (const auto group = hankaiName(a.shi, b.shi)) add(sameStem ? "大半会" : "半会", group);
  if (isChu(a.shi, b.shi)) {
    if (isKokuStems(a.kan, b.kan)) add("天剋地冲");
    else if (!sameStem) add("対冲");  // equal stems are 納音 alone
  }
  if (isKei(a.shi, b.shi)) add("刑");
  if (isGai(a.shi, b.shi)) add("害");
  if (isHa(a.shi, b.shi)) add("破");
  return relations;
}

std::vector<GuestRelation> guestRelations(const Insen& insen, const Pillar& guest) {
  std::vector<GuestRelation> relations;
  // The guest branch is tried for group formation with the natal pairs year–month, month–day and
  // year–day.
  constexpr std::pair<std::size_t, std::size_t> kNatalPairs[] = {{0, 1}, {1, 2}, {0, 2}};
  for (const auto& [first, second] : kNatalPairs) {
    const int b1 = pillarAt(insen, first).shi, b2 = pillarAt(insen, second).shi;
    const std::vector<std::string> pillars{"guest", std::string(kPillarKeys[first]),
                                           std::string(kPillarKeys[second])};
    // groupWithin rejects repeated branches, so a guest branch equal to either natal branch of the
    // pair forms no group.
    for (const SangouGroup& group : kSangouGroups)
      if (groupWithin(group, guest.shi, b1, b2))
        relations.push_back({.kind = "三合会局", .pillars = pillars, .detail = std::string(group.name)});
    for (const HouiGroup& group : kHouiGroups)
      if (groupWithin(group, guest.shi, b1, b2))
        relations.push_back({.kind = "方三位", .pillars = pillars, .detail = std::string(group.name)});
  }
  // Then every pairwise relation between the guest and each natal pillar, tagged with "guest" and
  // that pillar's key.
  for (std::size_t i = 0; i < 3; ++i)
    for (Relation& relation : pairRelations(guest, pillarAt(insen, i)))
      relations.push_back({.kind = std::move(relation.kind),
                           .pillars = {"guest", std::string(kPillarKeys[i])},
                           .detail = std::move(relation.detail)});
  return relations;
}

// Branch-based version: stems only choose 大半会 over 半会 and 天剋地冲 over 対冲, and 律音 or 納音 are never
// produced here.
std::vector<BranchMatch> branchMatches(const Pillar& natal, const Pillar& other) {
  std::vector<BranchMatch> matches;
  const auto add = [&](MatchType type, std::string_view name) {
    matches.push_back({.type = type, .name = std::string(name)});
  };
  if (hankaiName(natal.shi, other.shi)) add(MatchType::gohou, natal.kan == other.kan ? "大半会" : "半会");
  if (isShigou(natal.shi, other.shi)) add(MatchType::gohou, "支合");
  if (isChu(natal.shi, other.shi))
    add(MatchType::sanpou, isKokuStems(natal.kan, other.kan) ? "天剋地冲" : "対冲");
  if (isKei(natal.shi, other.shi)) add(MatchType::sanpou, "刑");
  if (isGai(natal.shi, other.shi)) add(MatchType::sanpou, "害");
  if (isHa(natal.shi, other.shi)) add(MatchType::sanpou, "破");
  return matches;
}

std::string_view phaseRelationKindId(PhaseRelationKind kind) {
  switch (kind) {
    case PhaseRelationKind::sousei: return "sousei";
    case PhaseRelationKind::soukoku: return "soukoku";
    case PhaseRelationKind::hiwa: break;
  }
  return "hiwa";
}

std::string_view phaseRelationFromId(PhaseRelationFrom from) {
  switch (from) {
    case PhaseRelationFrom::a: return "a";
    case PhaseRelationFrom::b: return "b";
    case PhaseRelationFrom::none: break;
  }
  return "none";
}

// Steps 1 and 4 are sousei and steps 2 and 3 soukoku, with from marking the acting side: step 1
// has a acting on b, step 4 has b acting on a. Every other step is hiwa.
PhaseRelationResult phaseRelation(int phaseA, int phaseB) {
  switch (phaseRelationStep(phaseA, phaseB)) {
    case 1: return {PhaseRelationKind::sousei, PhaseRelationFrom::a};
    case 4: return {PhaseRelationKind::sousei, PhaseRelationFrom::b};
    case 2: return {PhaseRelationKind::soukoku, PhaseRelationFrom::a};
    case 3: return {PhaseRelationKind::soukoku, PhaseRelationFrom::b};
    default: return {PhaseRelationKind::hiwa, PhaseRelationFrom::none};
  }
}

SoukokuGraph soukokuGraph(const Insen& insen) {
  // Columns run day, month, year from left to right at fixed x positions; stems sit at y 0.28 and
  // branches at y 0.72.
  struct Column { std::string_view key; const Pillar& pillar; double x; };
  const Column columns[] = {{"day", insen.pillars.day, 0.18},
                            {"month", insen.pillars.month, 0.5},
                            {"year", insen.pillars.year, 0.82}};
  SoukokuGraph graph;
  std::vector<int> phases;
  // phases is filled in the same order as nodes, so index i refers to the same node in both.
  for (const Column& column : columns) {
    const int stem = column.pillar.kan, branch = column.pillar.shi;
    graph.nodes.push_back({.id = std::string(column.key) + "-kan", .pillar = std::string(column.key),
                           .layer = "kan", .glyphIndex = stem,
                           .gogyo = std::string(kStemPhaseNames[stem]),
                           .inyo = std::string(kStemPolarityNames[stem]), .x = column.x, .y = 0.28});
    phases.push_back(kStemPhase[stem]);
    graph.nodes.push_back({.id = std::string(column.key) + "-shi", .pillar = std::string(column.key),
                           .layer = "shi", .glyphIndex = branch,
                           .gogyo = std::string(kPhaseNames[kBranchPhase[branch]]),
                           .inyo = std::string(kBranchPolarityNames[branch]), .x = column.x, .y = 0.72});
    phases.push_back(kBranchPhase[branch]);
  }

  // Each of the 15 unordered pairs among the six nodes gets one edge, pointed from b to a when
  // phaseRelation reports b as the acting side.
  for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    for (std::size_t j = i + 1; j < graph.nodes.size(); ++j) {
      const SoukokuNode& a = graph.nodes[i];
      const SoukokuNode& b = graph.nodes[j];
      const PhaseRelationResult relation = phaseRelation(phases[i], phases[j]);
      // A pair in the same column is vertical, a stem and a branch in different columns is
      // diagonal, and a same-layer pair is adjacent when month is involved, else skip (day with
      // year).
      const std::string route = a.pillar == b.pillar         ? "vertical"
                                : a.layer != b.layer           ? "diagonal"
                                : a.pillar == "month" || b.pillar == "month" ? "adjacent"
                                                                             : "skip";
      const bool reversed = relation.from == PhaseRelationFrom::b;
      graph.edges.push_back({.from = reversed ? b.id : a.id, .to = reversed ? a.id : b.id,
                             .kind = relation.kind, .route = route});
      // Diagonal edges are drawn but not counted, so the counts cover 3 vertical plus 6 same-layer
      // pairs, 9 in all.
      if (route != "diagonal") {
        int& count = relation.kind == PhaseRelationKind::hiwa     ? graph.counts.hiwa
                     : relation.kind == PhaseRelationKind::sousei ? graph.counts.sousei
                                                                  : graph.counts.soukoku;
        ++count;
      }
    }
  return graph;
}

}  // namespace vespera
