/*
 * Steers the drone from four hold buttons, but only while droneFly points to a drone that is
 * flying. Init derives the flight bounds, and each frame IUpdate moves one shared position, so two
 * held buttons can give a diagonal. Sideways flight also drives the scene's scrolling, and the
 * StopFlying message starts the landing routine on the drone.
 */
#include "game/objects/common/IOFly.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/bases/care/JoystickButtonEvent.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/common/IODrone.h"

namespace Core {

namespace {
bool Held(const engine::Ref<JoystickButtonEvent>& button) { return button && button->Ispressed; }
}  // namespace

void IOFly::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, distance);
  ENGINE_FIELD(v, canvas);
  ENGINE_FIELD(v, buttonUp);
  ENGINE_FIELD(v, buttonDown);
  ENGINE_FIELD(v, buttonLeft);
  ENGINE_FIELD(v, buttonRight);
}

void IOFly::Init() {
  Systems::InteractiveSystem* hub = GetISystem();
  boxCollider = hub ? hub->Owner().GetComponent<engine::BoxCollider2D>() : nullptr;
  if (engine::BoxCollider2D* box = boxCollider.Get()) {
    const engine::Bounds2D bounds = box->Bounds();
    // A box from x -20 to 20 and y -10 to 10 gives flight bounds of -15 to 15 and -8 to 8.
    leftLimit = bounds.min.x + 5;
    rightLimit = bounds.max.x - 5;
    bottomLimit = bounds.min.y + 2;
    topLimit = bounds.max.y - 2;
  }
}

void IOFly::IUpdate() {
  IObject::IUpdate();
  IODrone* drone = droneFly.Get();
  if (!drone || !drone->isFlying) return;
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  engine::Vec3 p = drone->transform().Position();
  // The buttons are read right, left, up, down, so with several held the last one read decides the
  // turn.
  auto turn = [drone](float degrees) {
    if (drone->isMoving) drone->SetLocalRotation(engine::Quat::Euler(0, 0, degrees));
  };
  auto mirror = [drone](bool right) {
    // Without the isRightPointing test a held button would negate the x scale, and so flip the
    // picture, every frame.
    if (!drone->isPointing || drone->isRightPointing == right) return;
    drone->isRightPointing = right;
    const engine::Vec3 s = drone->LocalScale();
    drone->SetLocalScale({-s.x, 1, 1});
  };
  if (Held(buttonRight)) {
    mirror(true);
    turn(-90);
    // Speed 7 moves about 0.12 units in a frame of 1/60 s; a 0.2 s hitch would give 1.4, which is
    // cut to 1.
    p.x = std::min(p.x + std::clamp(Speed * dt, 0.f, 1.f), rightLimit);
    drone->transform().SetPosition(p);
    // Called after SetPosition because ScrollCamera reads the drone's new position.
    ScrollCamera(*drone, false);
  }
  if (Held(buttonLeft)) {
    mirror(false);
    turn(90);
    p.x = std::max(p.x - std::clamp(Speed * dt, 0.f, 1.f), leftLimit);
    drone->transform().SetPosition(p);
    ScrollCamera(*drone, true);
  }
  if (Held(buttonUp)) {
    turn(0);
    p.y = std::min(p.y + Speed * dt, topLimit);
    drone->transform().SetPosition(p);
  }
  if (Held(buttonDown)) {
    turn(180);
    p.y = std::max(p.y - Speed * dt, bottomLimit);
    drone->transform().SetPosition(p);
  }
}

void IOFly::ScrollCamera(IODrone& drone, bool leftward) {
  Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  Entities::IOScrollingObject* scroll = hub->ScrollingListner();
  engine::Camera* camera = hub->Camera.Get();
  if (!scroll || !camera) return;
  const float viewportX = camera->WorldToViewportPoint(drone.transform().Position()).x;
  // Leftwards the camera follows only while the drone is in view or close to it.
  if (leftward && std::abs(viewportX - 0.5f) > 1) return;
  const float step = Speed * static_cast<float>(GetWorld().DeltaTime());
  // The sign comes from the drone's side of the view, not from its flight direction: viewport x
  // 0.7 gives +step, 0.3 gives -step.
  scroll->HorizontalScrollIncrement(viewportX >= 0.5f ? step : -step);
}

void IOFly::StopFlying() {
  if (IODrone* drone = droneFly.Get(); drone && drone->isFlying) drone->StartRoutine(drone->OnStop());
}

bool IOFly::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "StopFlying") return IObject::OnMessage(name, arg);
  StopFlying();
  return true;
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IOFly, "IOFly");
