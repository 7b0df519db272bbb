/*
 * Keeps a collider's shape as a list of closed point paths and hands them to physics as areas
 * shifted by the offset. The setters edit paths_ and then call ShapeChanged, while BuildOutline
 * reads the list as it stands. Empty paths may sit in the list and add no area.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

ENGINE_REGISTER_TYPE(PolygonCollider2D, "PolygonCollider2D");

void PolygonCollider2D::PathPoints::VisitFields(FieldVisitor& v) { ENGINE_FIELD(v, points); }

void PolygonCollider2D::SetPathCount(int count) {
  // A negative count clears the list; growing it appends empty paths.
  paths_.resize(count > 0 ? static_cast<size_t>(count) : 0);
  ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::Path(int index) const {
  // Static, so the reference returned for a bad index stays valid after the call.
  static const std::vector<Vec2> none;
  return index >= 0 && index < PathCount() ? paths_[static_cast<size_t>(index)].points : none;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  // Setting path 3 when only path 0 exists leaves paths 1 and 2 empty.
  if (index >= PathCount()) paths_.resize(static_cast<size_t>(index) + 1);
  paths_[static_cast<size_t>(index)].points = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }

void PolygonCollider2D::CopyShapeFrom(const Collider2D& other) {
  if (auto* polygon = dynamic_cast<const PolygonCollider2D*>(&other)) paths_ = polygon->paths_;
  Collider2D::CopyShapeFrom(other);
}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
  Collider2D::VisitFields(v);
  // Visited before "points", so a visitor that fills both leaves the first path with the value of
  // "points".
  ENGINE_FIELD(v, paths_);
  // "points" is the first path, for content with a single outline.
  if (paths_.empty()) paths_.emplace_back();
  v.Field("points", paths_[0].points);
}

void PolygonCollider2D::BuildOutline(ShapeOutline& out) const {
  for (const auto& path : paths_) {
    if (path.points.empty()) continue;
    // Every point is relative to the offset, as with the other shapes.
    std::vector<Vec2> area;
    area.reserve(path.points.size());
    for (Vec2 p : path.points) area.push_back(p + Offset());
    out.areas.push_back(std::move(area));
  }
  // Reached with no paths or with empty ones only.
  if (out.areas.empty()) out.problem = "has no points";
}

}  // namespace engine
