/*
 * Flies a toy drone by taps and a shared joystick. Set-up links the drone with the joystick; a tap
 * starts the flight by claiming that joystick, showing its buttons and moving the drone under the
 * interactive system; the OnStop routine ends the flight and releases the drone. The animation
 * state, 0 or 1, goes into the save; loading shows it at once and repeats the set-up after the
 * scene has loaded.
 */
#include "game/objects/common/IODrone.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/objects/common/IOFly.h"

namespace Core {

void IODrone::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, tapSound);
  ENGINE_FIELD(v, isPointing);
  ENGINE_FIELD(v, isMoving);
}

void IODrone::Init() {
  IObject::Init();
  id = Core::ID::SIMPLE;
  onReleaseFilter.AddInteractors({Core::ID::DELETE, Core::ID::GROUND, Core::ID::WALL, Core::ID::GROUNDSURFACE,
                                  Core::ID::BOUNDARIES, Core::ID::BASKET, Core::ID::CHAIR, Core::ID::DUSTBIN,
                                  Core::ID::GAP});
  if (!flyingAnim) flyingAnim = Owner().GetComponentInChildren<engine::Animator>(true);
  const engine::Vec3 local = LocalPosition();
  fallY = local.y;
  fallZ = local.z;
  SetJoyStick();
  if (SoundPlayer()) {
    tapSound = SoundKey(tapSound, "");
    onStopSFX = SoundKey("lights tap on off 1", "");
  }
}

// A drone that finds the joystick becomes its drone straight away, so after several set-ups the
// last one holds it until StartDrone claims it for a tapped drone.
void IODrone::SetJoyStick() {
  fly = {};
  if (Systems::InteractiveSystem* hub = GetISystem()) fly = hub->Owner().GetComponentInChildren<IOFly>(true);
  if (IOFly* joystick = fly.Get()) {
    canvas = joystick->canvas;
    joystick->droneFly = this;
    joystick->droneTransform = &Owner();
  }
  if (engine::SceneObject* buttons = canvas.Get()) buttons->SetActive(false);
}

bool IODrone::OnTap(engine::Vec2, int) {
  if (!fly) SetJoyStick();
  if (!isFlying) StartDrone();
  return true;
}

void IODrone::StartDrone() {
  if (isFlying) return;
  isFlying = true;
  IOFly* joystick = fly.Get();
  engine::SceneObject* buttons = canvas.Get();
  if (joystick && joystick->droneFly.Get() == this && buttons && buttons->ActiveSelf()) return;
  if (joystick) {
    joystick->droneFly = this;
    joystick->droneTransform = &Owner();
  }
  if (buttons) buttons->SetActive(true);
  Systems::InteractiveSystem* hub = GetISystem();
  if (hub) {
    SetParent(nullptr, &hub->transform());
    engine::Vec3 at = transform().Position();
    // Moves world z by the gap between the current local z and -40: from local z -3 it adds -37,
    // which lands on -40 as long as the parent neither scales nor rotates the axis.
    at.z += -40 - LocalPosition().z;
    transform().SetPosition(at);
  }
  if (engine::Animator* animator = flyingAnim.Get()) animator->Play("anim1");
  if (Systems::SoundManager* sounds = SoundPlayer()) sounds->PlayInLoop(tapSound, 1);
  state = 1;
  GetWorld().GetLog().Info(fmt::format("{} takes off", Owner().Name()));
}

engine::Routine IODrone::OnStop() {
  isFlying = false;
  if (engine::SceneObject* buttons = canvas.Get()) buttons->SetActive(false);
  if (engine::Animator* animator = flyingAnim.Get()) animator->Play("anim0");
  if (Systems::SoundManager* sounds = SoundPlayer()) sounds->StopInLoopSound();
  PlayOneShot(onStopSFX, 1);
  if (isMoving) SetLocalRotation(engine::Quat::Identity());
  state = 0;
  // The drone is made non-static just for the landing: OnReleased runs with this off, and it is
  // set again one frame later.
  isStatic = false;
  co_await engine::WaitSeconds(0.2f);
  GetWorld().GetLog().Info("Insidedededdddddd onstoippp");
  OnReleased();
  // The first direct child with the CHARACTER id is released too. The loop stops there, so it does
  // not go on over a child list that the release may have changed.
  for (const auto& child : Owner().Children()) {
    auto* rider = child->GetComponent<IObject>();
    if (rider && rider->id == Core::ID::CHARACTER) {
      rider->OnReleased();
      break;
    }
  }
  co_await engine::WaitNextFrame();
  isStatic = true;
}

nlohmann::ordered_json IODrone::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (record.is_object() && flyingAnim) record["state"] = state;
  return record;
}

void IODrone::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  // Resting is the fallback: a missing state keeps 0 silently, while a value such as 2 or a string
  // is logged and also leaves 0.
  state = 0;
  if (node.is_object()) {
    auto saved = node.find("state");
    if (saved != node.end() && saved->is_number_integer() && (*saved == 0 || *saved == 1))
      state = saved->get<int>();
    else if (saved != node.end())
      GetWorld().GetLog().Warning(fmt::format("{}: saved state {} is not 0 or 1; resting", Owner().Name(), saved->dump()));
  }
  // Init comes later, from Initializing, but PlayState needs the animator now.
  if (!flyingAnim) flyingAnim = Owner().GetComponentInChildren<engine::Animator>(true);
  PlayState();
  StartRoutine(Initializing());
}

void IODrone::PlayState() {
  if (engine::Animator* animator = flyingAnim.Get()) animator->Play(fmt::format("anim{}", state));
}

engine::Routine IODrone::Initializing() {
  // The wait ends once loading is over, or at once when there is no SceneBuilder to ask.
  while (SceneBuilder* loader = SceneBuilder::Instance()) {
    if (!loader->IsSceneLoading()) break;
    co_await engine::WaitNextFrame();
  }
  Init();
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IODrone, "IODrone");
