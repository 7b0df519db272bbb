#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

enum class ScrollMovement {
  Unrestricted,  // the content may be dragged anywhere
  Clamped,       // the content never leaves the viewport uncovered (or, when smaller, its edge)
};

// Lets the player drag a content rectangle inside a viewport, horizontally and/or vertically, with
// simple inertia after the release. The normalized position is 0 at the left and bottom ends of
// the content and 1 at the right and top ends.
class ScrollRect : public Component, public DragHandler {
 public:
  // Content fields (keys as named):
  Ref<RectTransform> content;  // the rectangle dragged; none: nothing scrolls
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = true;  // may be dragged left and right
  bool vertical = true;  // may be dragged up and down
  ScrollMovement movementType = ScrollMovement::Clamped;  // 0 unrestricted, 1 clamped
  bool inertia = true;  // keeps moving after the release, slowing down
  float decelerationRate = 0.135f;  // the share of the velocity left after one second

  // Run-time state:
  Event<Vec2> onValueChanged;  // the normalized position, when it changed

  void VisitFields(FieldVisitor& v) override;
  void OnLateFrame() override;
  void OnDisable() override;

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  RectTransform* View() const;
  bool CanvasPoint(Vec2 screen, Vec2& point) const;
  // Moves the content by a distance in canvas units, along the allowed axes.
  void MoveContent(Vec2 canvasDelta, bool anyAxis = false);
  // The canvas-space move that brings the content back inside the limits (zero when inside).
  Vec2 ClampOffset() const;
  void NotifyIfMoved();

  // Run-time state:
  bool dragging_ = false;
  Vec2 velocity_;  // canvas units per second
  Vec2 lastPointer_;
  Vec2 lastContentPosition_;
  bool haveLastContent_ = false;
  Vec2 lastNormalized_;
  bool haveLastNormalized_ = false;
};

}  // namespace engine
