/*
 * Turns a tap into a delayed copy of a template object. The touch collider serves as the lock:
 * OnTap disables it and CreateTicket enables it again at its end.
 */
#include "game/objects/town/TicketMachine.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(TicketMachine, "TicketMachine");

void TicketMachine::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, ticket);
  ENGINE_FIELD(v, delay);
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, x);
  ENGINE_FIELD(v, y);
  ENGINE_FIELD(v, z);
}

bool TicketMachine::OnTap(engine::Vec2 point, int pointerId) {
  IOSimpleTap::OnTap(point, pointerId);
  // Done before the routine starts, so that the enabling at the routine's end comes later whatever
  // the delay.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
  StartRoutine(CreateTicket());
  return true;
}

engine::Routine TicketMachine::CreateTicket() {
  co_await engine::WaitSeconds(delay);
  if (IObject* templ = ticket.Get()) {
    // The offset ignores the machine's rotation and scale: from (10, 5, 0) the defaults give
    // (8.99, 3.12, -0.1).
    engine::Vec3 at = transform().Position() + engine::Vec3{x, y, z};
    engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner(), at, engine::Quat::Identity());
    if (IObject* made = copy ? copy->GetComponent<IObject>() : nullptr) {
      made->SetISystem(GetISystem());
      made->SetParent(this);
      copy->SetName(name);
    }
  } else {
    GetWorld().GetLog().Warningf("{}: no ticket template; nothing printed", Owner().Name());
  }
  // Reached without a template or a usable copy too, so the machine can be tapped again.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
}

}  // namespace Core::Entities
