#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class Camera;
class SceneObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace _Brindlewood::Scripts {

// A magnifying glass: while held its lens part grows over 0.5 s from a small pose to a big one and
// its lens camera widens, drawn above everything; let go, it shrinks back. Held, it stays inside its
// own x and y range.
class IOMagnifyingGlass : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> _animator;  // plays the grow and shrink states; none
  std::string bigToSmallName = "BigToSmall";  // the shrink state
  std::string smallToBigName = "SmallToBig";  // the grow state
  float maxY = -3, minY = -30;  // the y range while held, world units
  float maxX = 1000, minX = 2.9f;  // the x range while held, world units
  engine::Ref<engine::SceneObject> _animationTransform;  // the lens part; none
  engine::Ref<engine::Camera> _magCam;  // the lens camera; drawn into its target texture while the lens is out; none
  engine::Ref<engine::SpriteRenderer> _frameSR;  // the frame's sprite; none
  engine::Vec3 smallPosition{0, 0, 0};  // lens pose when small: local position
  engine::Vec3 smallRotation{0, 0, 0};  // Euler degrees
  engine::Vec3 smallScale{0.15f, 0.15f, 1};
  float smallCamSize = 0.5f;  // lens camera size when small
  int smallSortingOrder = 0;  // frame order when small
  engine::Vec3 bigPosition{0.75f, -2.71f, 0};  // lens pose when big
  engine::Vec3 bigRotation{0, 0, 37.71f};
  engine::Vec3 bigScale{1.5f, 1.5f, 1};
  float bigCamSize = 1.7f;
  int bigSortingOrder = 1;

  // Run-time state:
  engine::Ref<engine::SortingGroup> _sortingOrder;  // the first sorting group among its children
  engine::RoutineHandle sortingChange;  // the pending sorting change
  float direction = -1;  // 1 growing, -1 shrinking
  float _animationProgress = 0;  // 0 small to 1 big

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Follows the finger while held, blends the lens between its poses and, once the lens has begun
  // to grow, draws the lens camera.
  void IUpdate() override;
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  engine::Routine SetSortingOrder(float delay, int order);

 private:
  void ChangeSorting(float delay, int order);
};

}  // namespace _Brindlewood::Scripts
