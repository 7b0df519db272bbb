#pragma once

// A four-cornered convex polygon set straight from its corners. Internal to the physics module.

#include <box2d/box2d.h>

namespace engine {

// Sets out to what b2PolygonShape::Set makes of these corners, bit for bit, without its hull search:
// where the corners clearly turn counter-clockwise, none near another, the hull is the four of them
// from the rightmost on, and the normals and centroid are computed as Set computes them. False
// (out untouched) where that is not plainly so; the caller then leaves it to Set. The radius is
// not touched.
bool SetConvexQuad(b2PolygonShape& out, const b2Vec2 (&corners)[4]);

}  // namespace engine
