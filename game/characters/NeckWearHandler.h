#pragma once

#include "game/characters/Scarf.h"
#include "game/characters/ItemSlot.h"

namespace Character::Creator {
class NeckWearAsset;
}

namespace Core::Entities::Character_2 {

// The neck slot (saved as "Scarf"): a scarf at the neck anchor; taken off, it grows back to scale 1.
class NeckWearHandler : public ItemSlot<::Scarf> {
 public:
  // Content fields (keys as named):
  //   "neckWear" sets the inherited anchor: the renderer the scarf is worn at, cleared at bring-up; none: the character itself

  void VisitFields(engine::FieldVisitor& v) override;
  // A creator's choice, worn at once (see ApplyOption).
  void ApplyNeckWear(const Character::Creator::NeckWearAsset& option);
  void OnRemoveExternally(Core::Entities::IObject* item) override;
};

}  // namespace Core::Entities::Character_2
