/*
 * Converts between screen pixels and canvas units, and finds the outermost canvas of a UI tree. In
 * the screen modes the size and both point conversions go through ScaleFactor, so they agree with
 * each other. World mode uses the size field, the object's transform and a camera instead.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(Canvas, "Canvas");

void Canvas::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, renderMode);
  ENGINE_FIELD(v, camera);
  ENGINE_FIELD(v, planeDistance);
  ENGINE_FIELD(v, size);
  ENGINE_FIELD(v, scaleMode);
  ENGINE_FIELD(v, scaleFactor);
  ENGINE_FIELD(v, referenceResolution);
  ENGINE_FIELD(v, matchWidthOrHeight);
  ENGINE_FIELD(v, sortingOrder);
  ENGINE_FIELD(v, overrideSorting);
}

// The UI system routes pointers to canvases; it exists from the first canvas on.
void Canvas::OnEnable() { GetWorld().System<UiSystem>(); }

bool Canvas::IsRootCanvas() const {
  SceneObject* parent = Owner().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>(true);
}

// Does not stop at the first canvas above but keeps the last one found, which is the outermost.
// With none above, the result is this canvas.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::ScaleFactor() const {
  if (renderMode == CanvasRenderMode::World) return 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1;
  const DeviceProfile& device = GetWorld().Device();
  // The divisions and logarithms below need sizes above zero.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || device.screenWidth <= 0 || device.screenHeight <= 0)
    return 1;
  // Blending logarithms lets opposite ratios cancel out. For an 800x600 reference, a 1600x300
  // screen gives logs 1 and -1; a match of 0.5 gives exp2(0) = 1, where averaging the ratios would
  // give 1.25.
  const float logWidth = std::log2(static_cast<float>(device.screenWidth) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(device.screenHeight) / referenceResolution.y);
  // NaN would pass through the clamp below, since its comparisons are false, so it is replaced
  // first.
  float match = std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0;
  match = match < 0 ? 0 : (match > 1 ? 1 : match);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::CanvasSize() const {
  if (renderMode == CanvasRenderMode::World) return size;
  const DeviceProfile& device = GetWorld().Device();
  return Vec2{static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)} / ScaleFactor();
}

Camera* Canvas::EventCamera() const {
  if (Camera* c = camera.Get()) return c;
  return Camera::Main(GetWorld());
}

bool Canvas::ScreenToCanvasPoint(Vec2 screen, Vec2& canvasPoint) const {
  if (renderMode != CanvasRenderMode::World) {
    canvasPoint = screen / ScaleFactor();
    return true;
  }
  Camera* cam = EventCamera();
  // On failure canvasPoint is left as the caller set it.
  if (!cam) return false;
  const Vec3 canvasPosition = Owner().transform().Position();
  const float depth = canvasPosition.z - cam->transform().Position().z;
  const Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  const Vec3 local = Owner().transform().InverseTransformPoint(world);
  // The local origin is the middle of the rectangle, while canvas space starts at its lower left
  // corner: with size 100x100, local (0, 0) becomes (50, 50).
  canvasPoint = local.xy() + size * 0.5f;
  return true;
}

// Takes off the half size that ScreenToCanvasPoint adds. A World canvas without a camera returns
// the point unconverted.
Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
  if (renderMode != CanvasRenderMode::World) return canvasPoint * ScaleFactor();
  Camera* cam = EventCamera();
  if (!cam) return canvasPoint;
  const Vec3 world = Owner().transform().TransformPoint(Vec3(canvasPoint - size * 0.5f));
  return cam->WorldToScreenPoint(world).xy();
}

}  // namespace engine
