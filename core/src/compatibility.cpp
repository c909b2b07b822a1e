/*
 * Compares two charts from their year, month and day pillars. compareCharts joins three results:
 * the day-stem relation from nikkanOf, the overlap of the two uchuban triangles from overlapOf,
 * and the branch matches between the two sets of pillars from crossMatches. The overlap is found
 * by clipping one triangle against the other with the Sutherland–Hodgman method. The overlap area,
 * divided by the smaller triangle's area, picks the relationship type. computePartnerChart
 * separately computes a partner's chart and turns a bad date or any exception into an error string
 * instead of throwing.
 */
#include "vespera/compatibility.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "vespera/bundle.hpp"
#include "vespera/symbols.hpp"
#include "vespera/texts.hpp"

namespace vespera {
namespace {

// Tolerance below which a cross product or an area counts as zero: for near-parallel lines,
// degenerate polygons and the edge test in clipTriangle.
constexpr double kEpsilon = 1e-12;

// The z part of the 2D cross product; its sign tells which way b turns from a.
double cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }
Point minus(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }

// Solves p + t(q - p) on the infinite line through a and b, so t is not limited to 0..1. Example:
// p=(0,0), q=(2,0), a=(1,-1), b=(1,1) gives d=4 and t=0.5, so the point is (1,0). For
// near-parallel lines it returns the midpoint of pq, so clipping still gets a point.
Point intersection(const Point& p, const Point& q, const Point& a, const Point& b) {
  const double d = cross(minus(q, p), minus(b, a));
  if (std::abs(d) < kEpsilon) return {(p.x + q.x) / 2, (p.y + q.y) / 2};
  const double t = cross(minus(a, p), minus(b, a)) / d;
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

// The vertex order year, month, day sets the winding that polygonArea and clipTriangle see.
std::vector<Point> trianglePoints(const UchubanGeometry& g) {
  return {g.points.year, g.points.month, g.points.day};
}

UchubanOverlap overlapOf(const ByPillar<Pillar>& person1, const ByPillar<Pillar>& person2) {
  UchubanOverlap overlap;
  overlap.person1 = uchubanGeometry(person1);
  overlap.person2 = uchubanGeometry(person2);
  overlap.person1Area = overlap.person1.triangle.area;
  overlap.person2Area = overlap.person2.triangle.area;
  // Clipping runs only when both triangles are non-degenerate; otherwise the polygon stays empty
  // and the overlap area is 0.
  if (!overlap.person1.triangle.isDegenerate && !overlap.person2.triangle.isDegenerate)
    overlap.overlapPolygon = clipTriangle(trianglePoints(overlap.person1), trianglePoints(overlap.person2));
  overlap.overlapArea = overlap.overlapPolygon.size() >= 3 ? std::abs(polygonArea(overlap.overlapPolygon)) : 0.0;

  const double smaller = std::min(overlap.person1Area, overlap.person2Area);
  // The ratio uses the smaller area and is capped at 1, so a triangle lying inside the other
  // scores 1. Example: areas 4 and 2 with overlap 1.5 give 0.75.
  overlap.overlapRatio = smaller > kEpsilon ? std::min(overlap.overlapArea / smaller, 1.0) : 0.0;
  // With the 0.75 example this gives focused, and an overlap of 0.8 gives 0.4 and balanced. An
  // overlap area under 1e-9 is none, whatever the ratio.
  overlap.relationshipType = overlap.overlapArea < 1e-9        ? "none"
                             : overlap.overlapRatio >= 0.6     ? "focused"
                             : overlap.overlapRatio >= 0.25    ? "balanced"
                                                               : "spread";
  return overlap;
}

// k1 and k2 index kStemNames and kStemPhase directly, so they must be valid stem indices; c1 and
// p1 belong to the first person.
NikkanRelation nikkanOf(int k1, int k2) {
  const std::string c1(kStemNames[k1]), c2(kStemNames[k2]);
  const int p1 = kStemPhase[k1], p2 = kStemPhase[k2];
  const int r = phaseRelationStep(p1, p2);
  NikkanRelation relation;
  std::string phrase;
  // Stems five apart in either order are kangou before any phase test. Example: 7 and 2 give
  // (7-2+10)%10 = 5, and 2 and 7 give (2-7+10)%10 = 5.
  if ((k1 - k2 + 10) % 10 == 5) {
    relation.type = "kangou";
    phrase = "一つに溶け合う組み合わせ";
  } else if (r == 0) {
    relation.type = "hiwa";
    phrase = "同じ五行の対等な組み合わせ";
  } else if (r == 1 || r == 4) {
    relation.type = "shoushou";
    phrase = r == 1 ? c1 + "が" + c2 + "を生じる" : c2 + "が" + c1 + "を生じる";
  } else {
    relation.type = "soukoku";
    // Any other step is soukoku: step 2 names the first stem as the one that controls, every other
    // step the second.
    phrase = r == 2 ? c1 + "が" + c2 + "を剋す" : c2 + "が" + c1 + "を剋す";
  }
  relation.label = relation.type == "kangou"     ? "干合"
                   : relation.type == "hiwa"     ? "比和"
                   : relation.type == "shoushou" ? "相生"
                                                 : "相剋";
  // Reads as "stem（phase）× stem（phase）／phrase", with the first person's stem first.
  relation.detail = c1 + "（" + std::string(kPhaseNames[p1]) + "）× " + c2 + "（" +
                    std::string(kPhaseNames[p2]) + "）／" + phrase;
  return relation;
}

// Indexed 0, 1, 2 for year, month and day, the same order that at() uses; kDay marks the day
// pillar.
constexpr std::string_view kBranchLabels[3] = {"年支", "月支", "日支"};
constexpr int kDay = 2;

// Any index other than 0 or 1 reads the day pillar.
const Pillar& at(const ByPillar<Pillar>& pillars, int i) {
  return i == 0 ? pillars.year : i == 1 ? pillars.month : pillars.day;
}

// True only for three distinct branches that together hold every branch of some kSangouGroups
// entry. Repeated branches are rejected first, so a pair plus a copy never qualifies.
bool formsSangou(int a, int b, int c) {
  if (a == b || b == c || a == c) return false;
  return std::any_of(kSangouGroups.begin(), kSangouGroups.end(), [&](const SangouGroup& g) {
    return std::all_of(g.branches.begin(), g.branches.end(), [&](int x) { return x == a || x == b || x == c; });
  });
}

// The first pass takes every pillar of person1 against every pillar of person2, nine pairs, and
// labels each match "person1-person2". Only the day-day pair is flagged isHoushoukyu.
std::vector<CrossMatch> crossMatches(const ByPillar<Pillar>& person1, const ByPillar<Pillar>& person2) {
  std::vector<CrossMatch> matches;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (BranchMatch& match : branchMatches(at(person1, i), at(person2, j)))
        matches.push_back({.combination = std::string(kBranchLabels[i]) + "-" + std::string(kBranchLabels[j]),
                           .type = match.type, .name = std::move(match.name),
                           .isHoushoukyu = i == kDay && j == kDay});

  // The three unordered pillar pairs of one person. Each pair is tested with each pillar of the
  // other person, in both directions, to find a three-branch sangou that spans both charts.
  constexpr std::pair<int, int> kPairs[] = {{0, 1}, {1, 2}, {0, 2}};
  for (const auto& [first, second] : kPairs) {
    const bool pairHasDay = first == kDay || second == kDay;
    const std::string pairLabel = std::string(kBranchLabels[first]) + "・" + std::string(kBranchLabels[second]);
    for (int u = 0; u < 3; ++u) {
      // The flag is set only when the single pillar is the day and the pair also holds the day.
      const bool houshoukyu = pairHasDay && u == kDay;
      if (formsSangou(at(person1, first).shi, at(person1, second).shi, at(person2, u).shi))
        matches.push_back({.combination = pairLabel + "-" + std::string(kBranchLabels[u]),
                           .type = MatchType::gohou, .name = "三合会局", .isHoushoukyu = houshoukyu});
      if (formsSangou(at(person1, u).shi, at(person2, first).shi, at(person2, second).shi))
        matches.push_back({.combination = std::string(kBranchLabels[u]) + "-" + pairLabel,
                           .type = MatchType::gohou, .name = "三合会局", .isHoushoukyu = houshoukyu});
    }
  }
  // A stable sort keeps the order of insertion among matches that matchPrecedes ranks equal, so
  // the two-branch matches stay ahead of the triples on ties.
  std::stable_sort(matches.begin(), matches.end(), matchPrecedes<CrossMatch>);
  return matches;
}

}  // namespace

ChartInput defaultPartnerInput() {
  return ChartInput{.date = {.year = 1992, .month = 3, .day = 21},
                    .time = TimeOfDay{.hour = 12, .minute = 0},
                    .gender = Gender::male,
                    .name = ""};
}

// A birthDateError is returned before any computation. A std::exception's message becomes the
// error, and an empty message or a non-standard exception becomes 計算エラー; on any error meishiki is
// left value-initialised.
PartnerChartResult computePartnerChart(const ChartInput& partner, const School& school,
                                       const CalendarIndex& index) {
  if (auto dateError = birthDateError(partner.date)) return {.meishiki = {}, .error = std::move(dateError)};
  try {
    return {.meishiki = computeMeishiki(partner, school, index), .error = {}};
  } catch (const std::exception& failure) {
    const std::string message = failure.what();
    return {.meishiki = {}, .error = message.empty() ? "計算エラー" : message};
  } catch (...) {
    return {.meishiki = {}, .error = "計算エラー"};
  }
}

// Any other string, including "none" from overlapOf, falls to 独立型.
std::string_view relationshipTypeLabel(std::string_view type) {
  if (type == "focused") return "集中型";
  if (type == "balanced") return "調和型";
  if (type == "spread") return "拡張型";
  return "独立型";
}

// Signed shoelace area, with the sign following the winding. Example: (0,0), (1,0), (0,1) sums to
// 1 and gives 0.5; an empty polygon gives 0.
double polygonArea(const std::vector<Point>& polygon) {
  double sum = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) sum += cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  return sum / 2;
}

std::vector<Point> clipTriangle(const std::vector<Point>& subject, const std::vector<Point>& clip) {
  const double area = polygonArea(clip);
  // s is the clip polygon's winding sign, so the inside test works for either orientation. A
  // zero-area clip or a subject with area under kEpsilon yields an empty result.
  const double s = area > 0 ? 1.0 : area < 0 ? -1.0 : 0.0;
  if (s == 0 || std::abs(polygonArea(subject)) < kEpsilon) return {};

  std::vector<Point> working = subject;
  // Each clip edge cuts the working polygon in turn, and the loop stops early once nothing is
  // left.
  for (std::size_t e = 0; e < clip.size() && !working.empty(); ++e) {
    const Point& a = clip[e];
    const Point& b = clip[(e + 1) % clip.size()];
    const auto inside = [&](const Point& p) {
      return ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * s >= -kEpsilon;  // edges count as inside
    };
    std::vector<Point> output;
    for (std::size_t i = 0; i < working.size(); ++i) {
      const Point& current = working[i];
      // For i = 0 the previous vertex wraps to the last one, so the closing edge is handled too.
      const Point& previous = working[(i + working.size() - 1) % working.size()];
      const bool currentIn = inside(current), previousIn = inside(previous);
      // in→in keeps current; out→in adds the crossing and then current; in→out adds only the
      // crossing; out→out adds nothing.
      if (currentIn) {
        if (!previousIn) output.push_back(intersection(previous, current, a, b));
        output.push_back(current);
      } else if (previousIn) {
        output.push_back(intersection(previous, current, a, b));
      }
    }
    working = std::move(output);
  }
  return working;
}

CompatibilityResult compareCharts(const ByPillar<Pillar>& person1, const ByPillar<Pillar>& person2,
                                  const TextOverrides& overrides) {
  // Only the two day stems decide the relation; the description text then comes from overrides or
  // the standard text for its type.
  NikkanRelation nikkan = nikkanOf(person1.day.kan, person2.day.kan);
  // Compatibility texts are always read in the standard tone.
  nikkan.description = resolveText(text_ids::nikkan(nikkan.type), &overrides, Tone::standard);
  return CompatibilityResult{
      .uchuban = overlapOf(person1, person2),
      .nikkanRelation = std::move(nikkan),
      .ihouhoMatches = crossMatches(person1, person2),
  };
}

}  // namespace vespera
