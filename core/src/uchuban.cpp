/*
 * Places the year, month and day pillars on a unit circle at their board angles and measures the
 * triangle they form: its area, its area relative to the largest possible inscribed triangle, its
 * centroid, its perimeter, and whether it collapses.
 */
#include "vespera/uchuban.hpp"

#include <cmath>
#include <numbers>

namespace vespera {
namespace {

Point onCircle(double degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  return {std::cos(radians), std::sin(radians)};
}

double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

UchubanGeometry uchubanGeometry(const ByPillar<Pillar>& pillars) {
  UchubanGeometry g;
  g.angles = {boardAngle(pillars.year.index), boardAngle(pillars.month.index), boardAngle(pillars.day.index)};
  g.points = {onCircle(g.angles.year), onCircle(g.angles.month), onCircle(g.angles.day)};
  const Point &y = g.points.year, &m = g.points.month, &d = g.points.day;

  // This is the shoelace formula: half the absolute cross product of the two edges leading from
  // the year point.
  g.triangle.area = std::abs((m.x - y.x) * (d.y - y.y) - (d.x - y.x) * (m.y - y.y)) / 2.0;
  // An equilateral triangle inscribed in the unit circle has area 3√3/4 ≈ 1.299, the largest
  // possible, so the ratio lies between 0 and 1.
  g.triangle.areaRatio = g.triangle.area / (3.0 * std::sqrt(3.0) / 4.0);
  g.triangle.centroid = {(y.x + m.x + d.x) / 3.0, (y.y + m.y + d.y) / 3.0};
  g.triangle.perimeter = distance(y, m) + distance(m, d) + distance(d, y);
  // Degeneracy is decided from equal pillar indexes, not from the computed area.
  g.triangle.isDegenerate = pillars.year.index == pillars.month.index ||
                            pillars.month.index == pillars.day.index ||
                            pillars.year.index == pillars.day.index;
  return g;
}

}  // namespace vespera
