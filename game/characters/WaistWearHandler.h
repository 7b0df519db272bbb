#pragma once

#include "engine/core/Ref.h"
#include "game/characters/IOFloatingTube.h"
#include "game/characters/ItemSlot.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities::Character_2 {

// The waist slot: a floating tube, placed round the waist by the tube itself.
class WaistWearHandler : public ItemSlot<Wearable::IOFloatingTube> {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> waistTransform;  // "waistTransform": the object the tube is worn under; none: the character itself

  void VisitFields(engine::FieldVisitor& v) override;
  // The tube held before drops at the feet and leaves; a two-legged character has the new tube
  // placed by PlaceOnCharacter.
  bool Apply(Core::Entities::IObject* item) override;
  // The slot is emptied when it held the tube; any tube taken off turns upright and grows back.
  void OnRemoveExternally(Core::Entities::IObject* item) override;
};

}  // namespace Core::Entities::Character_2
