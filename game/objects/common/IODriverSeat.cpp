/*
 * Holds a seated driver at scale 0.75: a successful drop remembers and scales it, the frame update
 * scales it again, and its removal ends that by clearing the shared reference.
 */
#include "game/objects/common/IODriverSeat.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Core::Entities {

bool IODriverSeat::OnHandleInteractee(IObject* interactee) {
  const bool taken = IOChair::OnHandleInteractee(interactee);
  if (taken) {
    character = interactee;
    interactee->SetLocalScale({DriverScale, DriverScale, DriverScale});
  }
  GetWorld().GetLog().Info(std::string("value : ") + (taken ? "True" : "False"));
  return taken;
}

void IODriverSeat::OnChildRemoved(IEntity* removed) {
  IOChair::OnChildRemoved(removed);
  // The removal of another child leaves the driver remembered, so it keeps its scale.
  if (removed && removed == static_cast<IEntity*>(character.Get())) character.Reset();
}

void IODriverSeat::IUpdate() {
  IOChair::IUpdate();
  if (IObject* driver = character.Get()) driver->SetLocalScale({DriverScale, DriverScale, DriverScale});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IODriverSeat, "IODriverSeat");
