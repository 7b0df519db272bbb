#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/characters/CharacterPart.h"

namespace engine {
class SceneObject;
}
namespace Core::Entities {
class IObject;
}

namespace Core::Entities::Character_2 {

// A body accessory holder of a character: an accessory dropped on the character is offered to it
// first and sits at its accessory point. What it holds lasts for the visit: neither the holder
// nor the character records it.
class IEBodyAccessoryHandler : public CharacterPart {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> accessoryParent;  // where accessories sit; none: the holder itself
  // Run-time state:
  std::vector<engine::Ref<IObject>> handledAccessories;

  void VisitFields(engine::FieldVisitor& v) override;
  // Only an accessory: it sits at the accessory point, turning upright.
  bool OnHandleInteractee(IObject* interactee) override;
  // The accessory taken off leaves the list and turns upright.
  void OnChildRemoved(IEntity* child) override;
  // Destroys every accessory held.
  void ClearAll();
};

}  // namespace Core::Entities::Character_2
