#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOChair.h"

namespace Core::Entities {

// The seat of a vehicle: its driver is held at local scale 0.75 every frame while seated and is
// back at scale 1 once it leaves.
class IODriverSeat : public IOChair {
 public:
  static constexpr float DriverScale = 0.75f;

  // Content fields: none (the seat's).

  // Run-time state:
  engine::Ref<IObject> character;  // the seated driver, or none

  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* removed) override;
  void IUpdate() override;
};

}  // namespace Core::Entities
