#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;

enum class CanvasRenderMode {
  ScreenOverlay,  // covers the screen, drawn over everything
  ScreenCamera,   // covers the screen, drawn by a camera at planeDistance
  World,          // a rectangle of `size` units placed by the canvas object's transform, seen by a camera
};

enum class CanvasScaleMode {
  ConstantPixelSize,    // one canvas unit is scaleFactor pixels
  ScaleWithScreenSize,  // scaled so referenceResolution fits the screen, by width, height or between
};

// The root of a UI tree. Canvas space has its origin at the lower left corner of the canvas; for the
// screen modes it is the screen divided by the scale factor. Only the outermost canvas of a tree
// places the tree; a nested canvas can override the sorting order of its part.
class Canvas : public Component {
 public:
  // Content fields (keys as named):
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;  // 0 overlay, 1 screen camera, 2 world
  Ref<Camera> camera;  // ScreenCamera and World; empty: the main camera
  float planeDistance = 100;  // ScreenCamera: world units in front of the camera; kept, not used
  Vec2 size{100, 100};  // World mode: the canvas rectangle in the object's local units
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;  // 0 constant pixel size, 1 with screen
  float scaleFactor = 1;  // ConstantPixelSize: pixels per canvas unit; zero or less: 1
  Vec2 referenceResolution{800, 600};  // ScaleWithScreenSize: the screen size, pixels, the layout is made for
  float matchWidthOrHeight = 0;  // 0: fit by width, 1: by height, between: a log-space blend
  int sortingOrder = 0;          // higher draws (and is hit) on top
  bool overrideSorting = false;  // nested canvases: use this canvas's sortingOrder for its part

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // Pixels per canvas unit for the screen modes (1 for World).
  float ScaleFactor() const;
  Vec2 CanvasSize() const;
  // Screen pixels to canvas space; false when the canvas cannot see the point (a World canvas
  // without a camera).
  bool ScreenToCanvasPoint(Vec2 screen, Vec2& canvasPoint) const;
  Vec2 CanvasToScreenPoint(Vec2 canvasPoint) const;
  // The camera a ScreenCamera or World canvas is seen through.
  Camera* EventCamera() const;
  // Overlay canvases sit above the camera ones whatever their sorting order.
  bool IsOverlay() const { return renderMode == CanvasRenderMode::ScreenOverlay; }
};

}  // namespace engine
