/*
 * A tappable cupboard door that keeps two pictures and one touch collider in step with
 * currentState, where 1 means open. Pictures are switched at once after a tap or a load, while
 * UpdateState starts a routine that wraps and shows the state and then reshapes the touch area,
 * after a wait if the door was open.
 */
#include "game/locations/monsterhouse/IOCupboardDoor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/util/Collider2DExtension.h"

namespace Fablewick::DidivurAvuvo {

void IOCupboardDoor::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, openDoorTouchCollider);
  ENGINE_FIELD(v, openDoor);
  ENGINE_FIELD(v, closeDoor);
  ENGINE_FIELD(v, delay);
}

void IOCupboardDoor::Init() {
  IOSimpleTap::Init();
  // Built only when none is set, so a shape already present is kept.
  if (!closeDoorTouchCollider) closeDoorTouchCollider = IOAnimatedDoor::MakeClosedTouchShape(*this);
}

bool IOCupboardDoor::OnTap(engine::Vec2 point, int pointerId) {
  IOSimpleTap::OnTap(point, pointerId);
  ShowPictures();
  return true;
}

void IOCupboardDoor::FromJSON(const nlohmann::json& node) {
  IOSimpleTap::FromJSON(node);
  ShowPictures();
}

void IOCupboardDoor::ShowPictures() {
  isDoorOpen = currentState == 1;
  if (engine::SceneObject* open = openDoor.Get()) open->SetActive(isDoorOpen);
  if (engine::SceneObject* closed = closeDoor.Get()) closed->SetActive(!isDoorOpen);
}

void IOCupboardDoor::UpdateState() {
  // A newer tap replaces a closing that is still waiting, so taps apply in their order.
  if (applying_) StopRoutine(applying_);
  // isDoorOpen is the value last set by ShowPictures: a door shown open waits delay seconds, a
  // closed one zero.
  applying_ = StartRoutine(ApplyAfter(isDoorOpen ? delay : 0));
}

engine::Routine IOCupboardDoor::ApplyAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  UpdateStateExt();
  engine::Collider2D* touch = TouchCollider();
  // Read after UpdateStateExt, so the wrapped state picks the shape; values other than 0 and 1
  // leave the touch area alone.
  engine::Collider2D* shape = currentState == 1 ? openDoorTouchCollider.Get()
                              : currentState == 0 ? closeDoorTouchCollider.Get()
                                                  : nullptr;
  if (touch && shape && shape != touch) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  // Drops the handle of the finished routine, so the next UpdateState has nothing to stop.
  applying_ = {};
}

void IOCupboardDoor::UpdateStateExt() {
  WrapState();
  ShowState();
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOCupboardDoor, "IOCupboardDoor");
