#pragma once

#include "engine/core/Event.h"
#include "game/core/entities/IEGroundSurface.h"

namespace Core::Entities {

// A counter that characters stand on: each placed object goes to the same local x at a set scale,
// and listeners hear when one has arrived and when one left.
class IECounterStandingSurface : public IEGroundSurface {
 public:
  // Content fields (keys as named):
  float xPos = 0.3026193f;  // local x every object placed on the counter takes
  float scaleFactor = 1;    // the scale an object takes while it stands on the counter

  // Run-time state:
  engine::Event<IObject*> OnCharacterAttached;
  engine::Event<IObject*> OnCharacterRemoved;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Refuses an object below the counter; otherwise parents and scales it and moves it on top at
  // x = xPos, raising OnCharacterAttached when it arrives.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildAttached(IEntity* /*child*/) override {}
  // Raises OnCharacterRemoved and lets the object grow back to its own scale.
  void OnChildRemoved(IEntity* child) override;
};

}  // namespace Core::Entities
