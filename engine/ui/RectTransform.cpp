/*
 * Works out rectangles on demand from anchors, pivots and scales. No result is stored, so a query
 * reflects the current fields but costs a walk up the hierarchy. Place recurses up to the root
 * canvas, or to the screen when there is none, and PlaceInside then fits each element into its
 * parent on the way back. CanvasRect turns the result into canvas space; ScreenRect and the point
 * tests convert between that space and screen pixels through the root canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectTransform, "RectTransform");

void RectTransform::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, anchorMin);
  ENGINE_FIELD(v, anchorMax);
  ENGINE_FIELD(v, pivot);
  ENGINE_FIELD(v, anchoredPosition);
  ENGINE_FIELD(v, sizeDelta);
}

// Moves the lower left corner and leaves the upper right where it is. With pivot 0.5, sizeDelta
// 100 and position 0 the offsets are -50 and 50; setting -30 is a change of 20, giving sizeDelta
// 80 and position 10, so the offsets become -30 and 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
  const Vec2 change = offset - OffsetMin();
  sizeDelta -= change;
  anchoredPosition += Vec2::Scale(change, Vec2::One() - pivot);
}

// The mirror case: the lower left corner stays, so the position takes the pivot's share of the
// change.
void RectTransform::SetOffsetMax(Vec2 offset) {
  const Vec2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += Vec2::Scale(change, pivot);
}

void RectTransform::Stretch(Vec2 offsetMin, Vec2 offsetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // Neither setter disturbs the other's corner, so their order is free. An inset at the upper
  // right is negative: -10 ends 10 units short of the parent's edge.
  SetOffsetMin(offsetMin);
  SetOffsetMax(offsetMax);
}

Vec2 RectTransform::Size() const { return Place().local.Size(); }

Rect RectTransform::LocalRect() const { return Place().local; }

// Solves PlaceInside's size formula for sizeDelta: 200 wide, stretched over a parent of 300, gives
// -100.
void RectTransform::SetSize(Vec2 size) { sizeDelta = size - Vec2::Scale(ParentSize(), anchorMax - anchorMin); }

Canvas* RectTransform::RootCanvas() const {
  Canvas* root = nullptr;
  for (SceneObject* o = &Owner(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* RectTransform::ParentRect() const {
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
    // Tested before the RectTransform, since a root canvas may carry one on the same object; its
    // fields play no part in layout, and Place skips them too.
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) return nullptr;
    if (auto* r = o->GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}

RectTransform::Placement RectTransform::CanvasPlacement(const Canvas* canvas, const SceneObject& anyElement) {
  Vec2 size;
  if (canvas) {
    size = canvas->CanvasSize();
  } else {
    // Outside any canvas the screen stands in for it, one unit a pixel.
    const DeviceProfile& device = anyElement.GetWorld().Device();
    size = {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
  }
  // An origin at half the size with a centred rectangle makes canvas space run from (0, 0) at the
  // lower left to the canvas size.
  return Placement{size * 0.5f, {1, 1}, Rect(-size.x / 2, -size.y / 2, size.x, size.y)};
}

// Per axis, take a parent 400 wide with origin 200 and scale 1, and a child with anchors 0 and 1,
// pivot 0.5, sizeDelta -40 and position 10. The span is 400 and the size 360; the pivot lands at
// -200 + 200 + 10 = 10 in the parent, so the origin is 210 and the child covers 30 to 390 in
// canvas space.
RectTransform::Placement RectTransform::PlaceInside(const Placement& parent, const RectTransform& child) {
  const Rect& pr = parent.local;
  const Vec2 span = Vec2::Scale(pr.Size(), child.anchorMax - child.anchorMin);
  const Vec2 size = span + child.sizeDelta;
  const Vec2 anchorBlend = child.anchorMin + Vec2::Scale(child.anchorMax - child.anchorMin, child.pivot);
  const Vec2 pivotInParent = pr.Min() + Vec2::Scale(pr.Size(), anchorBlend) + child.anchoredPosition;
  const Vec3 ownScale = child.Owner().transform().LocalScale();
  Placement p;
  // The pivot is given in parent units, so the child's own scale must stay out of it; that scale
  // affects the child's rectangle and what lies beneath.
  p.origin = parent.origin + Vec2::Scale(parent.scale, pivotInParent);
  p.scale = Vec2::Scale(parent.scale, {ownScale.x, ownScale.y});
  p.local = Rect(-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y);
  return p;
}

RectTransform::Placement RectTransform::Place() const {
  if (auto* c = Owner().GetComponent<Canvas>(); c && c->IsRootCanvas()) return CanvasPlacement(c, Owner());
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) return PlaceInside(CanvasPlacement(c, *o), *this);
    if (auto* r = o->GetComponent<RectTransform>()) return PlaceInside(r->Place(), *this);
  }
  return PlaceInside(CanvasPlacement(nullptr, Owner()), *this);
}

Vec2 RectTransform::ParentSize() const {
  if (RectTransform* parent = ParentRect()) return parent->Size();
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->CanvasSize();
  return CanvasPlacement(nullptr, Owner()).local.Size();
}

Vec2 RectTransform::CanvasScale() const { return Place().scale; }

Rect RectTransform::CanvasRect() const {
  const Placement p = Place();
  const Vec2 a = p.origin + Vec2::Scale(p.scale, p.local.Min());
  const Vec2 b = p.origin + Vec2::Scale(p.scale, p.local.Max());
  // A negative scale swaps the corners; sorting them keeps width and height from going negative.
  const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

Rect RectTransform::ScreenRect() const {
  const Rect r = CanvasRect();
  const Canvas* canvas = RootCanvas();
  if (!canvas) return r;
  const Vec2 corners[] = {r.Min(), {r.XMax(), r.y}, {r.x, r.YMax()}, r.Max()};
  // Inverted bounds, so the first corner replaces both.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    const Vec2 s = canvas->CanvasToScreenPoint(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Canvas* canvas = RootCanvas();
  Vec2 p = screen;
  if (canvas && !canvas->ScreenToCanvasPoint(screen, p)) return false;
  return CanvasRect().Contains(p);
}

bool RectTransform::ScreenToNormalized(Vec2 screen, Vec2& normalized) const {
  const Canvas* canvas = RootCanvas();
  Vec2 p = screen;
  if (canvas && !canvas->ScreenToCanvasPoint(screen, p)) return false;
  const Rect r = CanvasRect();
  // A rectangle without width or height gives 0 on that axis instead of dividing by zero.
  // Fractions are not clamped: a point outside gives values below 0 or above 1, and the result is
  // still true.
  normalized = {r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
  return true;
}

}  // namespace engine
