#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/characters/FourLeggedPart.h"

namespace Core::Entities {
class IObject;
}

// The back seat of a four-legged animal (entity id 108): it carries one rider at its origin and
// saves it as {"child": the rider's template GUID}.
class FourLeggedBackSeat : public FourLeggedPart {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<Core::Entities::IObject> child;  // the rider, or none
  bool callingFromJSON = false;               // true only while the rider is restored from JSON

  void Init() override;
  // Seats the object unless a rider sits there already.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The seat drops nothing at its foot.
  bool OnObstructInteractee(Core::Entities::IObject* /*interactee*/) override { return false; }
  // The rider leaving is forgotten.
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A copy of the named template is seated at once, with no move.
  void FromJSON(const nlohmann::json& node) override;

  Core::Entities::IObject* Rider() const { return child.Get(); }
};
