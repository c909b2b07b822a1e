#pragma once
// 相性: two charts compared on the board, by their day stems and by branch relations across them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vespera/calendar.hpp"
#include "vespera/chart_input.hpp"
#include "vespera/isohou.hpp"
#include "vespera/meishiki.hpp"
#include "vespera/school.hpp"
#include "vespera/tone.hpp"
#include "vespera/uchuban.hpp"

namespace vespera {

struct UchubanOverlap {
  double person1Area = 0;
  double person2Area = 0;
  double overlapArea = 0;
  double overlapRatio = 0;  // of the smaller triangle, capped at 1
  std::string relationshipType;  // "focused", "balanced", "spread" or "none"
  UchubanGeometry person1;
  UchubanGeometry person2;
  std::vector<Point> overlapPolygon;
};

struct NikkanRelation {
  std::string type;   // "kangou", "hiwa", "shoushou" or "soukoku"
  std::string label;  // "干合", "比和", "相生" or "相剋"
  std::vector<std::string> description;
  std::string detail;
};

struct CrossMatch {
  std::string combination;  // "年支-日支", "年支・月支-日支", "日支-年支・月支" …
  MatchType type = MatchType::gohou;
  std::string name;
  bool isHoushoukyu = false;
};

struct CompatibilityResult {
  UchubanOverlap uchuban;
  NikkanRelation nikkanRelation;
  std::vector<CrossMatch> ihouhoMatches;
};

// The partner chart opened by default: 1992-03-21 12:00, male.
ChartInput defaultPartnerInput();

struct PartnerChartResult {
  std::optional<Meishiki> meishiki;
  std::optional<std::string> error;
};

PartnerChartResult computePartnerChart(const ChartInput& partner, const School& school,
                                       const CalendarIndex& index);

std::string_view relationshipTypeLabel(std::string_view type);

// The area common to two triangles (first clipped by second) and its outline.
std::vector<Point> clipTriangle(const std::vector<Point>& subject, const std::vector<Point>& clip);
double polygonArea(const std::vector<Point>& polygon);  // signed, shoelace

CompatibilityResult compareCharts(const ByPillar<Pillar>& person1, const ByPillar<Pillar>& person2,
                                  const TextOverrides& overrides);

}  // namespace vespera
