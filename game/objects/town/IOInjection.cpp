/*
 * Empties a held syringe while it is over a patient. The hover and release handlers only set
 * isHovering; IUpdate reads it each frame and starts or stops InjectingSyringe, which lowers the
 * liquid. Once that routine finishes, isEmpty blocks further injections until Init runs again.
 */
#include "game/objects/town/IOInjection.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/RiggedCharacter.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOInjection, "IOInjection");

namespace {
constexpr engine::Vec3 kViewAxis{0, 0, 1};
}

void IOInjection::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, starts);
  ENGINE_FIELD(v, ends);
  ENGINE_FIELD(v, liquid);
}

void IOInjection::Init() {
  IOSimple::Init();
  id = ID::INJECTION;
  isEmpty = false;
  initialRotation = Owner().transform().Rotation();
}

bool IOInjection::HasLiquidLeft() const {
  const engine::SceneObject* level = liquid.Get();
  const engine::SceneObject* empty = ends.Get();
  // Liquid counts as left down to 0.1 above the empty mark: with the mark at height 2, a level of
  // 2.1 or more does, give or take rounding. Without a level or a mark there is none.
  return level && empty && level->transform().Position().y >= empty->transform().Position().y + 0.1f;
}

void IOInjection::IUpdate() {
  if (IsSelected()) {
    const bool running = GetWorld().Routines().IsRunning(injecting);
    if (!isHovering) {
      Owner().transform().SetRotation(engine::Quat::AngleAxis(kInjectingTilt, kViewAxis));
      if (running) {
        GetWorld().GetLog().Info("Stop");
        StopRoutine(injecting);
        if (auto* sounds = SoundPlayer()) sounds->Stop();
      }
      injecting = {};
    } else if (!isEmpty && HasLiquidLeft() && !running) {
      GetWorld().GetLog().Info("Start");
      injecting = StartRoutine(InjectingSyringe());
    }
  }
  IOSimple::IUpdate();
}

engine::Routine IOInjection::InjectingSyringe() {
  Owner().transform().SetRotation(engine::Quat::AngleAxis(kInjectingTilt, kViewAxis));
  while (HasLiquidLeft()) {
    engine::Transform& level = liquid->transform();
    // Each frame covers a share of the remaining gap: at 1/60 second the share is about 0.013, so
    // a gap of 1 becomes about 0.987. The liquid slows as it nears the mark, and the 0.1 margin in
    // HasLiquidLeft ends the loop. The clamp keeps a long frame from overshooting.
    const float k = std::clamp(static_cast<float>(GetWorld().DeltaTime()) * 0.8f, 0.0f, 1.0f);
    const engine::Vec3 at = level.Position();
    level.SetPosition(at + (ends->transform().Position() - at) * k);
    co_await engine::WaitNextFrame();
  }
  isEmpty = true;
  injecting = {};
}

IObject* IOInjection::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (!IsSelected()) {
    StopRoutine(reFilling);
    StopRoutine(syringeBottle);
    reFilling = syringeBottle = {};
    engine::Transform& own = Owner().transform();
    // This is a single limited step toward the tilt, not the whole turn.
    own.SetRotation(engine::Quat::RotateTowards(own.Rotation(), toRotation, 1));
  }
  return IOSimple::OnPointerDown(point, pointerId);
}

IObject* IOInjection::OnPointerUp(engine::Vec2 point, int pointerId) {
  // A release by another pointer changes neither the hover flag nor the rotation.
  if (pointerId == draggingPointerId) {
    isHovering = false;
    SetLocalRotation(engine::Quat::Identity());
  }
  return IOSimple::OnPointerUp(point, pointerId);
}

bool IOInjection::OnHoverEnter(IEntity* entity) {
  if (entity && (entity->id == ID::CHARACTER || entity->id == ID::FOUR_LEGGED)) {
    isHovering = true;
    auto* patient = dynamic_cast<Character_2::RiggedCharacter*>(entity);
    engine::Animator* pose = patient ? patient->animator.Get() : nullptr;
    if (pose && entity->id == ID::CHARACTER) pose->Play("sleeping_standing postion");
    if (pose && dynamic_cast<_Brindlewood::Scripts::Cat_Character*>(entity)) pose->Play("cat_4leg_Cry");
    return true;
  }
  // Entering anything else ends the hover, so IUpdate stops a running injection while the syringe
  // is held.
  isHovering = false;
  return false;
}

bool IOInjection::OnHover(IEntity* entity) {
  // A four-legged animal is declined here without touching the flag, so the value set by
  // OnHoverEnter stays.
  if (!entity || entity->id != ID::CHARACTER) return false;
  isHovering = true;
  return true;
}

void IOInjection::OnHoverExit(IEntity*) { isHovering = false; }

}  // namespace Core::Entities
