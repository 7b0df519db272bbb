/*
 * Drags a lens after the finger and blends it between a small and a big pose. Pressing and
 * releasing just set the direction, start an animator state and schedule the sorting order;
 * IUpdate does the rest frame by frame from _animationProgress, which drives the lens pose, the
 * camera size and the frame's order. A release halfway turns the blend round from where it stands,
 * so nothing jumps.
 */
#include "game/objects/common/IOMagnifyingGlass.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"  // the lens camera's target texture, complete for Camera.h
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace _Brindlewood::Scripts {

namespace {
engine::Vec3 Blend(engine::Vec3 a, engine::Vec3 b, float p) { return a + (b - a) * p; }
}  // namespace

void IOMagnifyingGlass::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, _animator);
  ENGINE_FIELD(v, bigToSmallName);
  ENGINE_FIELD(v, smallToBigName);
  ENGINE_FIELD(v, maxY);
  ENGINE_FIELD(v, minY);
  ENGINE_FIELD(v, maxX);
  ENGINE_FIELD(v, minX);
  ENGINE_FIELD(v, _animationTransform);
  ENGINE_FIELD(v, _magCam);
  ENGINE_FIELD(v, _frameSR);
  ENGINE_FIELD(v, smallPosition);
  ENGINE_FIELD(v, smallRotation);
  ENGINE_FIELD(v, smallScale);
  ENGINE_FIELD(v, smallCamSize);
  ENGINE_FIELD(v, smallSortingOrder);
  ENGINE_FIELD(v, bigPosition);
  ENGINE_FIELD(v, bigRotation);
  ENGINE_FIELD(v, bigScale);
  ENGINE_FIELD(v, bigCamSize);
  ENGINE_FIELD(v, bigSortingOrder);
}

void IOMagnifyingGlass::OnCreate() {
  IOSimple::OnCreate();
  _sortingOrder = Owner().GetComponentInChildren<engine::SortingGroup>(true);
}

// At most one change is pending: a new press cancels the delayed reset of the last release, which
// would otherwise drop the glass to order 0 while it is held.
void IOMagnifyingGlass::ChangeSorting(float delay, int order) {
  if (sortingChange) StopRoutine(sortingChange);
  sortingChange = StartRoutine(SetSortingOrder(delay, order));
}

engine::Routine IOMagnifyingGlass::SetSortingOrder(float delay, int order) {
  if (delay > 0) co_await engine::WaitSeconds(delay);
  if (engine::SortingGroup* group = _sortingOrder.Get()) group->sortingOrder = order;
  sortingChange = {};
}

Core::Entities::IObject* IOMagnifyingGlass::OnPointerDown(engine::Vec2 point, int pointerId) {
  GetWorld().GetLog().Info("MAG DOWN");
  if (engine::Animator* a = _animator.Get()) a->Play(smallToBigName);
  direction = 1;
  ChangeSorting(0, 100);
  return IOSimple::OnPointerDown(point, pointerId);
}

Core::Entities::IObject* IOMagnifyingGlass::OnPointerUp(engine::Vec2 point, int pointerId) {
  GetWorld().GetLog().Info("MAG UP");
  if (engine::Animator* a = _animator.Get()) a->Play(bigToSmallName);
  direction = -1;
  // The 0.5 s matches a full shrink (progress 1 to 0 at 2 per second), so the glass stays on top
  // until it is small again.
  ChangeSorting(0.5f, 0);
  return IOSimple::OnPointerUp(point, pointerId);
}

void IOMagnifyingGlass::IUpdate() {
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!isStatic && IsSelected() && hub && hub->iInputSystem()) {
    touchPoint = hub->iInputSystem()->GetCurrentWorldPosition(draggingPointerId);
    currPos = touchPoint + offset;
    // Here speed is a distance, the gap from prevPos to the finger's target, and prevPos is the
    // place read before this frame's move. With a gap of 2, a multiplier of 10 and a frame of 0.02
    // s the glass moves 0.4 units, so it trails the finger instead of jumping to it.
    speed = currPos - prevPos;
    const engine::Vec3 p = Position();
    prevPos = {p.x, p.y};
    SetPosition({p.x + speed.x * speedMultiplier.x * dt, p.y + speed.y * speedMultiplier.y * dt, p.z});
  }
  const float p = std::clamp(_animationProgress, 0.f, 1.f);
  if (engine::SceneObject* lens = _animationTransform.Get()) {
    engine::Transform& t = lens->transform();
    t.SetLocalPosition(Blend(smallPosition, bigPosition, p));
    // The Euler degrees are blended before the conversion: with the default poses, p = 0.5 gives a
    // z turn of 18.855.
    t.SetLocalRotation(engine::Quat::Euler(Blend(smallRotation, bigRotation, p)));
    t.SetLocalScale(Blend(smallScale, bigScale, p));
  }
  engine::Camera* lensCamera = _magCam.Get();
  if (lensCamera) lensCamera->SetOrthographicSize(smallCamSize + (bigCamSize - smallCamSize) * p);
  // A camera with a target texture draws only when asked: the lens asks while it is out.
  if (lensCamera && lensCamera->TargetTexture() && p > 0) lensCamera->Render();
  // Stepped after the pose is drawn, so a change shows in the next frame. A frame of 0.1 s adds
  // 0.2, which makes five such frames from small to big.
  _animationProgress += dt * direction * 2;
  engine::SpriteRenderer* frame = _frameSR.Get();
  if (_animationProgress <= 0) {
    _animationProgress = 0;
    if (frame) frame->SetSortingOrder(smallSortingOrder);
  } else if (_animationProgress >= 1) {
    _animationProgress = 1;
    if (frame) frame->SetSortingOrder(bigSortingOrder);
  }
}

// The range holds just while the glass is selected: with the default limits (1, 0) becomes (2.9,
// -3). Each minimum must not exceed its maximum, as std::clamp requires.
engine::Vec3 IOMagnifyingGlass::OnPositionUpdate(engine::Vec3 position) {
  if (IsSelected()) {
    position.y = std::clamp(position.y, minY, maxY);
    position.x = std::clamp(position.x, minX, maxX);
  }
  return IOSimple::OnPositionUpdate(position);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOMagnifyingGlass, "IOMagnifyingGlass");
