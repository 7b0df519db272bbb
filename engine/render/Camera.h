#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderTexture;
class Texture;
class World;

enum class CameraClear { SolidColor, DepthOnly, Nothing };

// An orthographic 2D camera looking along +z from its position. Screen points are pixels of its target
// (the screen, world.Device().screenWidth x screenHeight, or its target texture) with (0, 0) at the
// lower left; viewport points are 0..1 over its viewport rectangle; a point's z is its distance in
// front of the camera.
class Camera : public Component {
 public:
  // Content fields (keys as named):
  float orthographicSize = 5;  // half the view height in world units
  float depth = 0;  // cameras drawing to the same target draw in increasing depth
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};  // fills the viewport first under solid-colour clearing
  CameraClear clearFlags = CameraClear::SolidColor;  // 0 solid colour; 1 depth only, 2 nothing: no clearing
  int cullingMask = -1;  // bit i: objects on layer i are drawn; -1 all
  Ref<RenderTexture> targetTexture;  // empty: the screen

  // Run-time state:
  Rect viewportRect{0, 0, 1, 1};  // part of the target drawn, in 0..1 units; set by code only

  void VisitFields(FieldVisitor& v) override;

  float OrthographicSize() const { return orthographicSize; }
  void SetOrthographicSize(float size) { orthographicSize = size; }
  RenderTexture* TargetTexture() const { return targetTexture.Get(); }
  void SetTargetTexture(RenderTexture* texture);

  // Target size in pixels (screen or target texture), and the viewport rectangle in those pixels.
  int TargetWidth() const;
  int TargetHeight() const;
  Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;  // pixel width / pixel height of the viewport
  // The world rectangle the camera sees (ignores its rotation).
  Rect WorldViewRect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;

  // Draws the scene into the target texture, or into the screen picture when there is none.
  void Render();

  // The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
  static Camera* Main(World& world);
  static Camera* Main();  // of World::Current()
  // Every enabled camera in an active object, in scene order.
  static std::vector<Camera*> AllCameras(World& world);
};

}  // namespace engine
