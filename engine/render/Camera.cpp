/*
 * Works out which part of its target a camera covers and converts points between world, viewport
 * and screen space. PixelRect turns viewportRect into target pixels, and Aspect, the view
 * rectangle and the conversions build on it. World and screen points meet in viewport space: each
 * direct conversion between them chains two smaller ones. AllCameras and Main pick cameras from a
 * world, and Render hands the camera to RenderCamera.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Texture.h"

namespace engine {

ENGINE_REGISTER_TYPE(Camera, "Camera");

void Camera::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, orthographicSize);
  ENGINE_FIELD(v, depth);
  ENGINE_FIELD(v, backgroundColor);
  ENGINE_FIELD(v, clearFlags);
  ENGINE_FIELD(v, cullingMask);
  ENGINE_FIELD(v, targetTexture);
}

void Camera::SetTargetTexture(RenderTexture* texture) { targetTexture.Reset(texture); }

int Camera::TargetWidth() const {
  if (const RenderTexture* t = targetTexture.Get()) return t->Width();
  // A device profile may hold a negative int, which counts as 0 here.
  return std::max(0, GetWorld().Device().screenWidth);
}

int Camera::TargetHeight() const {
  if (const RenderTexture* t = targetTexture.Get()) return t->Height();
  return std::max(0, GetWorld().Device().screenHeight);
}

Rect Camera::PixelRect() const {
  // Each edge is clamped by itself, so an overhanging rectangle is cut, not moved: x 0.5 with
  // width 1 on a 1920-pixel target gives x 960 and width 960.
  const float x0 = std::clamp(viewportRect.x, 0.0f, 1.0f), y0 = std::clamp(viewportRect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewportRect.XMax(), 0.0f, 1.0f), y1 = std::clamp(viewportRect.YMax(), 0.0f, 1.0f);
  const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(PixelRect().width); }
int Camera::PixelHeight() const { return static_cast<int>(PixelRect().height); }

float Camera::Aspect() const {
  const Rect r = PixelRect();
  // An empty viewport gives 1, which spares the division by a zero height and keeps the view width
  // usable.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::WorldViewRect() const {
  const Vec3 p = transform().Position();
  // Size 5 on a full 1920 x 1080 target gives a view 10 high and about 17.78 wide.
  const float h = orthographicSize * 2, w = h * Aspect();
  return {p.x - w / 2, p.y - h / 2, w, h};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  // Subtracts the position, then undoes the rotation; ViewportToWorldPoint reverses the two in the
  // opposite order. With size 5 and no rotation, a point 2.5 above the camera gets y 2.5 / 10 +
  // 0.5 = 0.75.
  const Vec3 local = transform().Rotation().Inverse() * (world - transform().Position());
  const float h = orthographicSize * 2, w = h * Aspect();
  // A view of no height would mean dividing by zero, so every point lands in the centre.
  if (h == 0) return {0.5f, 0.5f, local.z};
  return {local.x / w + 0.5f, local.y / h + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const float h = orthographicSize * 2, w = h * Aspect();
  const Vec3 local{(viewport.x - 0.5f) * w, (viewport.y - 0.5f) * h, viewport.z};
  return transform().Position() + transform().Rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
  const Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
  const Rect r = PixelRect();
  if (r.width <= 0 || r.height <= 0) return {0, 0, screen.z};
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

void Camera::Render() { RenderCamera(*this); }

std::vector<Camera*> Camera::AllCameras(World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->Enabled()) out.push_back(c);
  return out;
}

Camera* Camera::Main(World& world) {
  const std::vector<Camera*> cameras = AllCameras(world);
  for (Camera* c : cameras)
    if (c->Owner().CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

Camera* Camera::Main() {
  World* world = World::Current();
  return world ? Main(*world) : nullptr;
}

}  // namespace engine
