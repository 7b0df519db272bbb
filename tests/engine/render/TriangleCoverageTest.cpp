// Which pixels a triangle covers, checked against the plain definition on shapes that stress the
// row walk: slivers, edges all but level, triangles far larger than the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "RenderFixture.h"
#include "engine/platform/Random.h"
#include "engine/render/RasterTarget.h"

namespace render_test {
namespace {

using engine::Vec2;
using engine::Vec3;

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The definition: a pixel centre is inside when each edge value, summed along the row from the left
// of the triangle's box, is positive, or zero on a left or top edge (counter-clockwise, y up).
std::vector<uint8_t> Covered(Vec2 a, Vec2 b, Vec2 c, int width, int height) {
  std::vector<uint8_t> covered(static_cast<size_t>(width) * height, 0);
  const float area = Edge(a, b, c);
  if (!(std::abs(area) > 1e-12f)) return covered;
  if (area < 0) std::swap(b, c);
  const std::array<std::array<Vec2, 2>, 3> edges{{{b, c}, {c, a}, {a, b}}};
  const int x0 = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), 0);
  const int y0 = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), 0);
  const int x1 = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), width);
  const int y1 = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), height);
  for (int y = y0; y < y1; ++y) {
    std::array<float, 3> value;
    for (int i = 0; i < 3; ++i) value[i] = Edge(edges[i][0], edges[i][1], {x0 + 0.5f, y + 0.5f});
    for (int x = x0; x < x1; ++x) {
      bool in = true;
      for (int i = 0; i < 3; ++i) {
        const Vec2 from = edges[i][0], to = edges[i][1];
        const bool owned = to.y - from.y < 0 || (to.y - from.y == 0 && to.x - from.x < 0);
        in = in && !(value[i] < 0) && (owned || value[i] != 0);
        value[i] += -(to.y - from.y);
      }
      covered[static_cast<size_t>(y) * width + x] = in;
    }
  }
  return covered;
}

class TriangleCoverageTest : public RenderTest {
 protected:
  static constexpr int kSize = 160;

  // Draws the triangle white on black and compares each pixel with the definition.
  void ExpectCoverage(std::array<Vec3, 3> corners) {
    engine::Texture picture(kSize, kSize);
    engine::RasterTarget target(picture, *camera_, engine::Color::White());
    const std::array<Vec2, 3> uvs{};
    const std::array<int, 3> triangle{0, 1, 2};
    target.DrawTriangles(corners, uvs, triangle, nullptr, engine::Color::White());
    const std::vector<uint8_t> want =
        Covered(target.ToPixel(corners[0]), target.ToPixel(corners[1]), target.ToPixel(corners[2]), kSize, kSize);
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) wrong += (picture.Data()[i].a != 0) != (want[i] != 0);
    EXPECT_EQ(wrong, 0) << "corners " << corners[0].x << "," << corners[0].y << "  " << corners[1].x << ","
                        << corners[1].y << "  " << corners[2].x << "," << corners[2].y;
  }

  void SetUp() override {
    RenderTest::SetUp();
    SetScreen(kSize, kSize);
    camera_ = AddCamera(kSize / 2.0f);
  }

  engine::Camera* camera_ = nullptr;
};

TEST_F(TriangleCoverageTest, AwkwardShapesCoverExactlyTheirPixels) {
  const std::vector<std::array<Vec3, 3>> shapes{
      {Vec3{-70, -3}, Vec3{75, -2.999f}, Vec3{-70, -2.5f}},          // a sliver with an edge all but level
      {Vec3{-79.5f, 10}, Vec3{79.5f, 10.0001f}, Vec3{0, -60}},       // a level-ish edge through pixel centres
      {Vec3{-5000, -3000}, Vec3{4000, 9000}, Vec3{6000, -7000}},     // far larger than the picture
      {Vec3{-100000, 0.25f}, Vec3{100000, 0.5f}, Vec3{0, 20000}},    // huge with long rows
      {Vec3{0.5f, -79.5f}, Vec3{0.5001f, 79.5f}, Vec3{1.5f, 0}},     // a thin upright sliver
      {Vec3{-30, -30}, Vec3{30, 30}, Vec3{-30, 30}},                 // a diagonal on pixel corners
      {Vec3{-30, -30}, Vec3{-30, 30}, Vec3{30, 30}},                 // the same wound the other way
      {Vec3{-12.5f, -12.5f}, Vec3{12.5f, -12.5f}, Vec3{12.5f, 12.5f}},  // edges through pixel centres
  };
  for (const auto& shape : shapes) ExpectCoverage(shape);
}

TEST_F(TriangleCoverageTest, RandomTrianglesCoverExactlyTheirPixels) {
  engine::Random& rand = world().Rand();
  for (int i = 0; i < 300; ++i) {
    const float reach = i % 3 == 0 ? 400.0f : 90.0f;
    std::array<Vec3, 3> corners;
    for (Vec3& p : corners) p = {rand.Range(-reach, reach), rand.Range(-reach, reach), 0};
    if (i % 5 == 0) corners[1].y = corners[0].y + rand.Range(-0.01f, 0.01f);  // an edge all but level
    ExpectCoverage(corners);
  }
}

}  // namespace
}  // namespace render_test
