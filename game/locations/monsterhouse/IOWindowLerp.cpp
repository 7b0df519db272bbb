/*
 * Each tap flips the open state and replaces the running move with a new one toward the matching
 * end position.
 */
#include "game/locations/monsterhouse/IOWindowLerp.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOWindowLerp::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, from);
  ENGINE_FIELD(v, to);
  ENGINE_FIELD(v, window);
}

void IOWindowLerp::Init() { id = DidivurAvuvo_ID::EMPTY; }

bool IOWindowLerp::OnTap(engine::Vec2 point, int pointerId) {
  IObject::OnTap(point, pointerId);
  isShowing = !isShowing;
  // The old routine stops first, or two moves would write the window's position in the same
  // frames.
  StopRoutine(move_);
  if (window) move_ = StartRoutine(Move(isShowing ? to : from));
  return true;
}

engine::Routine IOWindowLerp::Move(engine::Vec3 target) {
  // Starting from the current position makes a move last about 2 s however short the way is.
  const engine::Vec3 start = window->transform().Position();
  for (float p = 0; p <= 1; p += MoveRate * static_cast<float>(GetWorld().DeltaTime())) {
    // Looked up again after each wait, as the window can be destroyed between frames.
    engine::SceneObject* moving = window.Get();
    if (!moving) co_return;
    moving->transform().SetPosition(start + (target - start) * p);
    co_await engine::WaitNextFrame();
  }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOWindowLerp, "IOWindowLerp");
