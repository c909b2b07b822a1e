#pragma once
// 宇宙盤: the sixty pillars evenly on a circle and the triangle of the three natal pillars.

#include "vespera/kanshi.hpp"
#include "vespera/meishiki.hpp"

namespace vespera {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct UchubanTriangle {
  double area = 0;
  double areaRatio = 0;  // share of the equilateral triangle inscribed in the unit circle
  Point centroid;
  double perimeter = 0;
  bool isDegenerate = false;
};

struct UchubanGeometry {
  double radius = 1;
  ByPillar<Point> points;
  ByPillar<double> angles;  // degrees
  UchubanTriangle triangle;
};

// Index 0 at the top, advancing clockwise on screen (y grows downward) in 6° steps.
constexpr double boardAngle(long long index) {
  return static_cast<double>(((index % 60) + 60) % 60) * 6.0 - 90.0;
}

UchubanGeometry uchubanGeometry(const ByPillar<Pillar>& pillars);

}  // namespace vespera
