#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/ConvexQuad.h"

// A box's polygon set straight from its corners must be the polygon Box2D's own Set builds from
// them, bit for bit, wherever the shortcut is taken.

namespace {

struct Quad {
  std::string name;
  b2Vec2 v[4];
};

// A box of half size (hx, hy) turned by angle, scaled by (sx, sy) (negative: flipped) and moved to
// at, its corners counter-clockwise as the box collider hands them to Box2D.
Quad BoxQuad(std::string name, float hx, float hy, float angle, float sx, float sy, b2Vec2 at) {
  Quad q{std::move(name), {}};
  const b2Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const float c = std::cos(angle), s = std::sin(angle);
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 scaled{local[i].x * sx, local[i].y * sy};
    q.v[i] = {c * scaled.x - s * scaled.y + at.x, s * scaled.x + c * scaled.y + at.y};
  }
  float area = 0;
  for (int i = 0; i < 4; ++i) area += b2Cross(q.v[i], q.v[(i + 1) & 3]);
  if (area < 0) std::swap(q.v[1], q.v[3]);
  return q;
}

bool SameBits(const b2PolygonShape& a, const b2PolygonShape& b) {
  return a.m_count == b.m_count && std::memcmp(a.m_vertices, b.m_vertices, sizeof(b2Vec2) * 4) == 0 &&
         std::memcmp(a.m_normals, b.m_normals, sizeof(b2Vec2) * 4) == 0 &&
         std::memcmp(&a.m_centroid, &b.m_centroid, sizeof(b2Vec2)) == 0 && a.m_radius == b.m_radius;
}

TEST(ConvexQuadTest, BoxesTurnedScaledFlippedTinyAndHugeComeOutAsBox2DSetsThem) {
  std::vector<Quad> quads = {
      BoxQuad("unit", 0.5f, 0.5f, 0, 1, 1, {0, 0}),
      BoxQuad("prop", 0.4f, 0.3f, 0, 1, 1, {3.25f, -1.75f}),
      BoxQuad("flipped in x", 0.4f, 0.3f, 0, -1, 1, {1, 2}),
      BoxQuad("flipped in y", 0.4f, 0.3f, 0, 1, -1, {1, 2}),
      BoxQuad("flipped both ways", 0.4f, 0.3f, 0, -2, -0.5f, {1, 2}),
      BoxQuad("quarter turn", 0.4f, 0.3f, b2_pi / 2, 1, 1, {0, 0}),
      BoxQuad("eighth turn", 0.5f, 0.5f, b2_pi / 4, 1, 1, {0, 0}),
      BoxQuad("half turn", 0.7f, 0.2f, b2_pi, 1, 1, {-5, 5}),
      BoxQuad("small turn", 0.7f, 0.2f, 1e-3f, 1, 1, {10, 10}),
      BoxQuad("tiny", 0.004f, 0.004f, 0, 1, 1, {0, 0}),
      BoxQuad("tiny and turned", 0.006f, 0.003f, 0.3f, 1, 1, {0.5f, 0.5f}),
      BoxQuad("huge", 5000, 3000, 0, 1, 1, {0, 0}),
      BoxQuad("ground", 1000, 0.5f, 0, 1, 1, {0, -20}),
      BoxQuad("thin wall", 0.01f, 5000, 0.01f, 1, 1, {0, 0}),
      BoxQuad("far away", 0.5f, 0.5f, 0.2f, 1, 1, {1e5f, -1e5f}),
      BoxQuad("scaled up", 0.5f, 0.5f, 2.5f, 40, 0.25f, {0, 0}),
  };
  // And a spread of sizes, turns, scales and places (no side shorter than a box collider may have).
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 4000; ++i) {
    const float hx = std::exp2(-6 + 18 * next()), hy = std::exp2(-6 + 18 * next());
    const float sx = (next() < 0.3f ? -1 : 1) * std::exp2(-2 + 4 * next());
    const float sy = (next() < 0.3f ? -1 : 1) * std::exp2(-2 + 4 * next());
    const float angle = next() < 0.3f ? 0 : 2 * b2_pi * next();
    quads.push_back(BoxQuad("spread " + std::to_string(i), hx, hy, angle, sx, sy,
                            {2000 * next() - 1000, 2000 * next() - 1000}));
  }
  int taken = 0;
  for (const Quad& q : quads) {
    b2PolygonShape expected, fast;
    expected.Set(q.v, 4);
    if (!engine::SetConvexQuad(fast, q.v)) continue;
    ++taken;
    EXPECT_TRUE(SameBits(fast, expected)) << q.name;
  }
  // The shortcut is taken for all but the doubtful few.
  EXPECT_GT(taken, static_cast<int>(quads.size()) * 8 / 10);
  for (size_t i = 0; i < 8; ++i) {
    b2PolygonShape fast;
    EXPECT_TRUE(engine::SetConvexQuad(fast, quads[i].v)) << quads[i].name;
  }
}

TEST(ConvexQuadTest, CornersItCannotVouchForAreLeftToBox2D) {
  const float nan = std::nanf("");
  const std::vector<Quad> doubtful = {
      {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
      {"two corners welded", {{0, 0}, {1, 0}, {1, 1}, {1, 1.001f}}},
      {"three in a line", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
      {"nearly in a line", {{0, 0}, {1, 0}, {2, 1e-6f}, {1, 1}}},
      {"not convex", {{0, 0}, {2, 0}, {0.5f, 0.5f}, {0, 2}}},
      {"crossing itself", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
      {"not a number", {{0, 0}, {1, 0}, {1, nan}, {0, 1}}},
      {"beyond floats", {{0, 0}, {1, 0}, {1, INFINITY}, {0, 1}}},
  };
  for (const Quad& q : doubtful) {
    b2PolygonShape shape;
    EXPECT_FALSE(engine::SetConvexQuad(shape, q.v)) << q.name;
    EXPECT_EQ(shape.m_count, 0) << q.name << " left untouched";
  }
}

}  // namespace
