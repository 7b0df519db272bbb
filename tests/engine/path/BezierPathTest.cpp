/*
 * Checks cubic Bezier paths that are addressed by distance along the path rather than by curve
 * parameter. The curve tests use shapes whose lengths can be worked out by hand, then ask for
 * points, tangents and nearest points at given distances. The component tests put such a path on a
 * scene object and check how it follows the transform and what it logs. Points come as a first
 * anchor followed by groups of three, two controls and the next anchor, and leftovers are ignored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/path/BezierCurve.h"
#include "engine/path/BezierPath.h"
#include "support/TestWorld.h"

using engine::BezierCurve;
using engine::Vec3;

namespace {

// Compares each axis by itself. A tolerance of 0 demands the exact value.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Straight along x from 0 to 3, then straight up to y 3.
BezierCurve Corner() {
  // Seven points make two segments that share the anchor 3,0,0. Each is 3 long, so the corner lies
  // at distance 3 and the end at 6.
  return BezierCurve({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}});
}

TEST(BezierCurveTest, StraightPathHasItsLength) {
  BezierCurve even({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_NEAR(even.Length(), 3, 1e-5);
  ExpectNear(even.PointAtDistance(1.5f), {1.5f, 0, 0}, 1e-5f);

  // Controls on the anchors: the curve runs slow at the ends and fast in the middle; distances
  // are still arc lengths.
  BezierCurve uneven({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}});
  EXPECT_NEAR(uneven.Length(), 3, 1e-4);
  for (float d : {0.25f, 1.0f, 1.5f, 2.9f}) ExpectNear(uneven.PointAtDistance(d), {d, 0, 0}, 5e-3f);
  // The first control sits on the anchor, so the derivative is zero at the start. The tangent must
  // still have length 1 and point along the path.
  ExpectNear(uneven.TangentAtDistance(0), {1, 0, 0}, 1e-3f);
}

TEST(BezierCurveTest, LengthOfACurvedPath) {
  // The usual cubic for a quarter of a unit circle.
  const float k = 0.5522847f;
  BezierCurve arc({{1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}});
  // A quarter of the unit circle is pi/2, about 1.5708, long.
  EXPECT_NEAR(arc.Length(), 1.5708f, 1e-3f);
  // Half the length is 45 degrees, where x and y are both the square root of 0.5.
  const Vec3 mid = arc.PointAtDistance(arc.Length() / 2);
  EXPECT_NEAR(mid.x, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(mid.y, std::sqrt(0.5f), 1e-3f);
}

TEST(BezierCurveTest, DistancesAreClampedToTheEnds) {
  BezierCurve c = Corner();
  EXPECT_NEAR(c.Length(), 6, 1e-4);
  ExpectNear(c.PointAtDistance(-5), {0, 0, 0}, 1e-6f);
  ExpectNear(c.PointAtDistance(100), {3, 3, 0}, 1e-6f);
  // Infinity clamps like any large distance, while NaN counts as the start.
  ExpectNear(c.PointAtDistance(INFINITY), {3, 3, 0}, 1e-6f);
  ExpectNear(c.PointAtDistance(NAN), {0, 0, 0}, 1e-6f);
  // 3 along the flat part leaves 1.5 up the upright one.
  ExpectNear(c.PointAtDistance(4.5f), {3, 1.5f, 0}, 1e-4f);
  ExpectNear(c.TangentAtDistance(1), {1, 0, 0}, 1e-4f);
  ExpectNear(c.TangentAtDistance(4.5f), {0, 1, 0}, 1e-4f);
  ExpectNear(c.FirstPoint(), {0, 0, 0}, 0);
  ExpectNear(c.LastPoint(), {3, 3, 0}, 0);
}

TEST(BezierCurveTest, NearestPointAndItsDistanceAlong) {
  BezierCurve c = Corner();
  struct Case {
    Vec3 position, point;
    // distance runs along the path from its start; gap is the straight line from the position to
    // the path.
    float distance, gap;
  };
  // For 1.2,2 the flat part is 2 away and the upright one 3 - 1.2 = 1.8, so the nearest point is
  // 3,2 at distance 3 + 2 = 5. For -4,-3 the start is nearest, with a gap of 5 as in a 3-4-5
  // triangle.
  const Case cases[] = {
      {{1.2f, 1, 0}, {1.2f, 0, 0}, 1.2f, 1},
      {{1.2f, 2, 0}, {3, 2, 0}, 5, 1.8f},  // the upright part is nearer
      {{-4, -3, 0}, {0, 0, 0}, 0, 5},  // before the start
      {{4, 2, 0}, {3, 2, 0}, 5, 1},
      {{3, 7, 0}, {3, 3, 0}, 6, 4},  // past the end
      {{2.5f, 0, 1}, {2.5f, 0, 0}, 2.5f, 1},
  };
  for (const Case& k : cases) {
    const BezierCurve::Nearest n = c.NearestPoint(k.position);
    SCOPED_TRACE(testing::Message() << k.position.x << "," << k.position.y << "," << k.position.z);
    ExpectNear(n.point, k.point, 1e-3f);
    EXPECT_NEAR(n.distance, k.distance, 1e-3f);
    EXPECT_NEAR(n.gap, k.gap, 1e-3f);
  }
  // A point of a curved path is its own nearest point, at the distance it was found at.
  const float k = 0.5522847f;
  BezierCurve arc({{1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}});
  for (float d : {0.1f, 0.7f, 1.3f}) {
    const auto n = arc.NearestPoint(arc.PointAtDistance(d));
    EXPECT_NEAR(n.distance, d, 2e-3f);
    EXPECT_NEAR(n.gap, 0, 1e-4f);
  }
}

TEST(BezierCurveTest, IncompleteAndEmptyPointLists) {
  // Without points the curve acts as a single point at the origin, so the gap from 1,0,0 is 1, and
  // there is no direction to report.
  BezierCurve empty;
  EXPECT_EQ(empty.Length(), 0);
  ExpectNear(empty.PointAtDistance(1), {0, 0, 0}, 0);
  ExpectNear(empty.TangentAtDistance(1), {0, 0, 0}, 0);
  EXPECT_EQ(empty.NearestPoint({1, 0, 0}).gap, 1);

  // Two points form no segment. The first stays as the whole path, and the second counts as
  // ignored.
  BezierCurve single({{2, 2, 0}, {5, 5, 0}});
  EXPECT_EQ(single.SegmentCount(), 0);
  EXPECT_EQ(single.IgnoredPoints(), 1);
  ExpectNear(single.PointAtDistance(3), {2, 2, 0}, 0);
  EXPECT_EQ(single.NearestPoint({2, 3, 0}).distance, 0);

  BezierCurve extra({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 0}});
  EXPECT_EQ(extra.SegmentCount(), 1);
  EXPECT_EQ(extra.IgnoredPoints(), 1);
  EXPECT_NEAR(extra.Length(), 3, 1e-5);
}

class BezierPathTest : public testing_support::WorldTest {};

TEST_F(BezierPathTest, RelativePathFollowsItsTransform) {
  engine::SceneObject* obj = world().CreateObject("Slide");
  obj->transform().SetPosition({10, 0, 0});
  auto* path = obj->AddComponent<engine::BezierPath>();
  path->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // The object stands at x 10, but the points are not moved by it.
  ExpectNear(path->FirstPoint(), {0, 0, 0}, 0);  // world space by default
  path->SetRelative(true);
  ExpectNear(path->FirstPoint(), {10, 0, 0}, 1e-5f);
  obj->transform().SetPosition({0, 5, 0});
  obj->transform().SetLocalScale({2, 2, 1});
  // The local end 3,0 is doubled to 6 and lifted by 5. Position and scale changed after the points
  // were set, so a result kept from before would be wrong here.
  ExpectNear(path->PointAtDistance(6), {6, 5, 0}, 1e-4f);
  EXPECT_NEAR(path->Length(), 6, 1e-4);
  // The nearest point is 3,5,0, which is 3 along the scaled path, not 1.5 as in local units.
  EXPECT_NEAR(path->DistanceOfNearest({3, 9, 0}), 3, 1e-3f);
}

TEST_F(BezierPathTest, LogsPointsThatFormNoSegment) {
  auto* path = world().CreateObject("Broken")->AddComponent<engine::BezierPath>();
  // The first four points make a segment; the last two are short of the three that another one
  // needs.
  path->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
  EXPECT_NEAR(path->Length(), 3, 1e-5);
  EXPECT_TRUE(LogHas("BezierPath on Broken: 2 point(s) after the last whole segment are ignored"));
  // Asking again must not log again, or a path read in each frame would flood the log.
  path->Length();
  EXPECT_EQ(log().Count("after the last whole segment"), 1);
}

}  // namespace
