/*
 * Checks the board geometry. Each pillar's sixty-cycle index is placed on a unit circle at 6
 * degrees per index, starting from the top at -90 degrees, with y growing downward as on screen.
 * The three points form a triangle whose area, area ratio, perimeter, centroid and degenerate flag
 * are checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixtures.hpp"
#include "vespera/uchuban.hpp"

namespace vespera {
namespace {

TEST(BoardAngle, SixDegreesPerIndexFromTheTop) {
  struct Case { long long index; double degrees; };
  // The angle is (index mod 60) × 6 − 90, with negatives wrapped first. So 47 gives 282 − 90 =
  // 192, -1 becomes 59 and gives 264, and 125 becomes 5 and gives −60.
  for (const Case& c : {Case{0, -90}, Case{15, 0}, Case{30, 90}, Case{45, 180}, Case{47, 192}, Case{59, 264},
                        Case{60, -90}, Case{-1, 264}, Case{-60, -90}, Case{125, -60}})
    EXPECT_DOUBLE_EQ(boardAngle(c.index), c.degrees) << c.index;
}

// Builds pillars straight from cycle indices, so geometry can be tested without a birth date.
ByPillar<Pillar> byIndex(int year, int month, int day) {
  return {.year = kanshiFromIndex(year), .month = kanshiFromIndex(month), .day = kanshiFromIndex(day)};
}

TEST(UchubanGeometry, Triangles) {
  struct Case {
    const char* what;
    ByPillar<Pillar> pillars;
    double area, areaRatio, perimeter, centroidDistance;
    bool degenerate;
  };
  const Case cases[] = {
      {"default chart 6, 18, 47", byIndex(6, 18, 47), 0.985, 0.758, 4.850, 0.301, false},
      {"equilateral 0, 20, 40", byIndex(0, 20, 40), 1.299, 1.000, 5.196, 0.000, false},
      {"two pillars on one index", byIndex(0, 0, 30), 0.000, 0.000, 4.000, 0.333, true},
      {"right angle 0, 30, 45", byIndex(0, 30, 45), 1.000, 0.770, 4.828, 0.333, false},
      {"year and day on one index", byIndex(12, 40, 12), 0.000, 0.000, 3.978, 0.348, true},
      {"month and day on one index", byIndex(30, 7, 7), 0.000, 0.000, 3.734, 0.475, true},
  };
  for (const Case& c : cases) {
    const UchubanGeometry g = uchubanGeometry(c.pillars);
    // The radius is fixed at 1, so points are plain cosines and sines.
    EXPECT_EQ(g.radius, 1) << c.what;
    EXPECT_NEAR(g.triangle.area, c.area, 0.0005) << c.what;
    EXPECT_NEAR(g.triangle.areaRatio, c.areaRatio, 0.0005) << c.what;
    EXPECT_NEAR(g.triangle.perimeter, c.perimeter, 0.0005) << c.what;
    const double centroidDistance = std::hypot(g.triangle.centroid.x, g.triangle.centroid.y);
    EXPECT_NEAR(centroidDistance, c.centroidDistance, 0.0005) << c.what;
    EXPECT_EQ(g.triangle.isDegenerate, c.degenerate) << c.what;
  }
}

TEST(UchubanGeometry, PointsAnglesAndCentroidOfTheDefaultChart) {
  const UchubanGeometry g = uchubanGeometry(testing::defaultChart().insen.pillars);
  // The default chart's indices 6, 18 and 47 give 36 − 90 = −54, 108 − 90 = 18 and 192.
  EXPECT_DOUBLE_EQ(g.angles.year, -54);
  EXPECT_DOUBLE_EQ(g.angles.month, 18);
  EXPECT_DOUBLE_EQ(g.angles.day, 192);
  EXPECT_NEAR(g.points.year.x, 0.587785, 1e-6);   // upper right on screen: y grows downward
  EXPECT_NEAR(g.points.year.y, -0.809017, 1e-6);
  EXPECT_NEAR(g.points.month.x, 0.951057, 1e-6);
  EXPECT_NEAR(g.points.month.y, 0.309017, 1e-6);
  EXPECT_NEAR(g.points.day.x, -0.978148, 1e-6);
  EXPECT_NEAR(g.points.day.y, -0.207912, 1e-6);
  EXPECT_NEAR(g.triangle.centroid.x, (0.587785 + 0.951057 - 0.978148) / 3, 1e-6);
  EXPECT_NEAR(g.triangle.centroid.y, (-0.809017 + 0.309017 - 0.207912) / 3, 1e-6);
}

TEST(UchubanGeometry, IndicesOnTheQuarterPoints) {
  const UchubanGeometry g = uchubanGeometry(byIndex(0, 15, 30));
  EXPECT_NEAR(g.points.year.x, 0, 1e-12);
  EXPECT_NEAR(g.points.year.y, -1, 1e-12);  // top
  EXPECT_NEAR(g.points.month.x, 1, 1e-12);  // right
  EXPECT_NEAR(g.points.month.y, 0, 1e-12);
  EXPECT_NEAR(g.points.day.x, 0, 1e-12);
  EXPECT_NEAR(g.points.day.y, 1, 1e-12);  // bottom
  // The points are top, right and bottom: a base of 2 with height 1 gives area 1.
  EXPECT_NEAR(g.triangle.area, 1, 1e-12);
}

}  // namespace
}  // namespace vespera
