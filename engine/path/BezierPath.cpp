/*
 * Exposes the component's fields to visitors and builds its world-space curve on demand: Curve()
 * compares the current points and matrix with those of the last build, so setters need not mark
 * anything as changed.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <iterator>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The comparison is exact, so even a tiny movement triggers a rebuild.
bool SameMatrix(const Mat4& a, const Mat4& b) {
  return std::equal(&a.m[0][0], &a.m[0][0] + 16, &b.m[0][0]);
}

}  // namespace

void BezierPath::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, points_);
  ENGINE_FIELD(v, relative_);
}

const BezierCurve& BezierPath::Curve() {
  const Mat4 toWorld = relative_ ? transform().LocalToWorld() : Mat4::Identity();
  const bool pointsChanged = !built_ || builtFrom_ != points_;
  if (!pointsChanged && SameMatrix(toWorld, builtWith_)) return curve_;

  std::vector<Vec3> world;
  world.reserve(points_.size());
  std::transform(points_.begin(), points_.end(), std::back_inserter(world),
                 [&](Vec3 p) { return toWorld.MultiplyPoint(p); });
  curve_ = BezierCurve(std::move(world));
  // Keeps the untransformed points, since that is what the next call compares.
  builtFrom_ = points_;
  builtWith_ = toWorld;
  built_ = true;
  // Tied to the points so that a moving transform does not repeat the warning at each rebuild.
  if (pointsChanged && curve_.IgnoredPoints() > 0)
    GetWorld().GetLog().Warningf("BezierPath on {}: {} point(s) after the last whole segment are ignored "
                                 "(a path has 3 points per segment plus one)",
                                 Owner().Path(), curve_.IgnoredPoints());
  return curve_;
}

ENGINE_REGISTER_TYPE(BezierPath, "BezierPath");

}  // namespace engine
