/*
 * Scrolls by shifting the content's anchoredPosition against the view's rectangle. Drag events
 * move the content directly; OnLateFrame measures the drag's speed, lets the content coast after
 * the release and brings it back within its limits. Displacements are computed in canvas space and
 * go through MoveContent, which converts them to the units of the content's parent. Drag events do
 * not notify by themselves: OnLateFrame compares positions at its end, so several drags in one
 * frame raise at most one event there.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(ScrollRect, "ScrollRect");

namespace {
constexpr float kStopSpeed = 1;        // canvas units per second below which inertia stops
constexpr float kVelocitySmoothing = 10;  // how fast the tracked drag velocity follows the pointer

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, viewport);
  ENGINE_FIELD(v, horizontal);
  ENGINE_FIELD(v, vertical);
  ENGINE_FIELD(v, movementType);
  ENGINE_FIELD(v, inertia);
  ENGINE_FIELD(v, decelerationRate);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return Owner().GetComponent<RectTransform>();
}

bool ScrollRect::CanvasPoint(Vec2 screen, Vec2& point) const {
  RectTransform* view = View();
  Canvas* canvas = view ? view->RootCanvas() : nullptr;
  if (!canvas) {
    // With no canvas, RectTransform lays out in screen pixels, so the point needs no conversion.
    point = screen;
    return true;
  }
  return canvas->ScreenToCanvasPoint(screen, point);
}

// anyAxis lets SetNormalizedPosition move the content along an axis that is closed to dragging.
void ScrollRect::MoveContent(Vec2 canvasDelta, bool anyAxis) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!anyAxis && !horizontal) canvasDelta.x = 0;
  if (!anyAxis && !vertical) canvasDelta.y = 0;
  // anchoredPosition is in the units of the content's parent.
  RectTransform* parent = c->ParentRect();
  const Vec2 scale = parent ? parent->CanvasScale() : Vec2::One();
  // A canvas delta of 30 under a parent scale of 2 becomes 15 parent units. At scale 0 the axis is
  // left alone, as dividing would put an infinity or NaN into the position.
  if (scale.x != 0) c->anchoredPosition.x += canvasDelta.x / scale.x;
  if (scale.y != 0) c->anchoredPosition.y += canvasDelta.y / scale.y;
}

// The canvas-space move that would bring the content back within the view, zero where it already
// is. With the view at 100 to 300 and the content at 120 to 420, the low edge leaves a gap and the
// offset is -20.
Vec2 ScrollRect::ClampOffset() const {
  Vec2 offset;
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (movementType == ScrollMovement::Unrestricted || !c || !view) return offset;
  const Rect v = view->CanvasRect();
  const Rect r = c->CanvasRect();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float lo = Axis(r.Min(), axis), hi = Axis(r.Max(), axis);
    const float vlo = Axis(v.Min(), axis), vhi = Axis(v.Max(), axis);
    // A content smaller than the view is kept against the view's edge its pivot points to.
    const float spare = (vhi - vlo) - (hi - lo);
    // The content is treated as if it were as long as the view. In a view from 0 to 200, content
    // at 30 to 80 with pivot 1 has 150 to spare and counts as -120 to 80; the offset of 120 puts
    // it at 150 to 200, against the high edge.
    if (spare > 0) {
      lo -= spare * Axis(c->pivot, axis);
      hi += spare * (1 - Axis(c->pivot, axis));
    }
    // The range is now at least as long as the view, so there cannot be a gap at both ends.
    if (lo > vlo) {
      Axis(offset, axis) = vlo - lo;
    } else if (hi < vhi) {
      Axis(offset, axis) = vhi - hi;
    }
  }
  return offset;
}

// 0 when the low edges of content and view meet, 1 when the high edges do. With the view at 0 to
// 200 and the content at -100 to 400, the range is 300 and 100 has been travelled, which gives a
// third. The value is not clamped.
Vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view) return {};
  const Rect v = view->CanvasRect();
  const Rect r = c->CanvasRect();
  Vec2 n;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = Axis(r.Size(), axis) - Axis(v.Size(), axis);
    const float travelled = Axis(v.Min(), axis) - Axis(r.Min(), axis);
    Axis(n, axis) = range <= 0 ? (travelled > 0 ? 1.0f : 0.0f) : travelled / range;
  }
  return n;
}

// The inverse of NormalizedPosition: in that example 0.5 wants the content's low edge at -150, a
// move of -50. Limits are not applied here but in the next OnLateFrame that clamps. Non-finite
// input is refused because it would stay in anchoredPosition.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.Get();
  RectTransform* view = View();
  if (!c || !view || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
  const Rect v = view->CanvasRect();
  const Rect r = c->CanvasRect();
  Vec2 move;
  for (int axis = 0; axis < 2; ++axis) {
    const float range = Axis(r.Size(), axis) - Axis(v.Size(), axis);
    Axis(move, axis) = Axis(v.Min(), axis) - Axis(position, axis) * range - Axis(r.Min(), axis);
  }
  MoveContent(move, true);
  NotifyIfMoved();
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  // The content follows the finger from where it went down, the threshold's distance included.
  if (!content || !CanvasPoint(event.pressPosition, lastPointer_)) return;
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  Vec2 p;
  if (!dragging_ || !CanvasPoint(event.position, p)) return;
  MoveContent(p - lastPointer_);
  // Advances by the full pointer move even if the clamp holds the content back, so reversing at an
  // edge moves it at once.
  lastPointer_ = p;
  MoveContent(ClampOffset());
}

// velocity_ is kept, for OnLateFrame to coast on.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::OnLateFrame() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Unscaled, so scrolling does not depend on the game's time scale.
  const float dt = static_cast<float>(GetWorld().UnscaledDeltaTime());
  if (dt > 0) {
    if (dragging_) {
      if (inertia && haveLastContent_) {
        // Measured on the content, not the pointer, so dragging against an edge counts as standing
        // still.
        const Vec2 moved = (c->CanvasRect().Min() - lastContentPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, moved, dt * kVelocitySmoothing);
      }
    } else if (!inertia) {
      velocity_ = {};
    } else if (velocity_.SqrLength() > 0) {
      // The rate is the share of speed kept per second, whatever the frame rate: 0.25 over half a
      // second leaves half. A negative rate counts as 0, since pow of a negative base and a
      // fractional exponent is NaN.
      velocity_ *= std::pow(decelerationRate > 0 ? decelerationRate : 0.0f, dt);
      if (velocity_.Length() < kStopSpeed) velocity_ = {};
      MoveContent(velocity_ * dt);
    }
    if (!dragging_) {
      // Runs even at rest, so content that was resized or repositioned is also brought back. An
      // axis that met its limit loses its speed while the other coasts on.
      const Vec2 offset = ClampOffset();
      if (offset.x != 0) velocity_.x = 0;
      if (offset.y != 0) velocity_.y = 0;
      MoveContent(offset);
    }
  }
  // Taken after the moves above, so the next frame's speed covers only what happens from here on.
  lastContentPosition_ = c->CanvasRect().Min();
  haveLastContent_ = true;
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  const Vec2 n = NormalizedPosition();
  // The first call just records the position and raises nothing. The new value is stored before
  // the event, so a handler that scrolls again is compared with it.
  const bool changed = haveLastNormalized_ && !(n == lastNormalized_);
  lastNormalized_ = n;
  haveLastNormalized_ = true;
  if (changed) onValueChanged.Invoke(n);
}

}  // namespace engine
