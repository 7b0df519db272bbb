#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

// Where a UI element sits inside its parent rectangle (the nearest ancestor RectTransform, or the
// canvas). Anchors are fractions of the parent rectangle; with both anchors equal the element has
// a fixed size (sizeDelta), with them apart it stretches and sizeDelta is added to the anchored span.
// anchoredPosition places the pivot relative to the anchor reference point (the anchors blended by
// the pivot). The object's local scale scales the element about its pivot, and its children with it.
class RectTransform : public Component {
 public:
  // Content fields (keys as named):
  Vec2 anchorMin{0.5f, 0.5f};  // lower left anchor, a fraction of the parent rectangle
  Vec2 anchorMax{0.5f, 0.5f};  // upper right anchor, a fraction of the parent rectangle
  Vec2 pivot{0.5f, 0.5f};  // the element's own reference point, a fraction of its rectangle
  Vec2 anchoredPosition;  // the pivot from the anchor reference point, in parent units
  Vec2 sizeDelta{100, 100};  // the size (anchors equal) or what is added to the anchored span

  void VisitFields(FieldVisitor& v) override;

  // Edges relative to the anchors: lower left and upper right corner offsets.
  Vec2 OffsetMin() const { return anchoredPosition - Vec2::Scale(sizeDelta, pivot); }
  Vec2 OffsetMax() const { return anchoredPosition + Vec2::Scale(sizeDelta, Vec2::One() - pivot); }
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Stretches over the whole parent rectangle with the given insets (all zero: fills it).
  void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

  // The element's size in its own units, and its rectangle relative to its pivot.
  Vec2 Size() const;
  Rect LocalRect() const;
  // Keeps the anchors and the pivot position, giving the element this size.
  void SetSize(Vec2 size);

  // The rectangle in canvas space (scales of the element and its parents applied), and in screen
  // pixels (for World canvases the screen bounds of its corners).
  Rect CanvasRect() const;
  Rect ScreenRect() const;
  Vec2 ScreenCenter() const { return ScreenRect().Center(); }
  bool ContainsScreenPoint(Vec2 screen) const;
  // A screen point as a fraction of this rectangle ((0, 0) lower left, (1, 1) upper right); false
  // when the canvas cannot see the point.
  bool ScreenToNormalized(Vec2 screen, Vec2& normalized) const;
  // Canvas units per unit of this element's own space (the product of the scales down to it).
  Vec2 CanvasScale() const;

  // The outermost canvas above (or on) this element; nullptr when it is not under a canvas.
  Canvas* RootCanvas() const;
  // The nearest RectTransform above this one, or nullptr when the parent rectangle is the canvas.
  RectTransform* ParentRect() const;

 private:
  // The element placed in canvas space: its pivot point, the scale of its own units and its
  // rectangle relative to the pivot.
  struct Placement {
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect local;
  };
  Placement Place() const;
  Vec2 ParentSize() const;
  static Placement PlaceInside(const Placement& parent, const RectTransform& child);
  static Placement CanvasPlacement(const Canvas* canvas, const SceneObject& anyElement);
};

}  // namespace engine
