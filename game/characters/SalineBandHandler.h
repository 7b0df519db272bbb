#pragma once

#include "game/characters/IOSlineBand.h"
#include "game/characters/ItemSlot.h"

namespace Core::Entities::Character_2 {

// The saline-band slot: the drip's band at the band anchor; taken off, it grows back to scale 1.
class SalineBandHandler : public ItemSlot<Wearable::IOSlineBand> {
 public:
  // Content fields (keys as named):
  //   "bandWear" sets the inherited anchor: the renderer the band is worn at, cleared at bring-up; none: the character
  //   itself

  void VisitFields(engine::FieldVisitor& v) override;
  void OnRemoveExternally(Core::Entities::IObject* item) override;
};

}  // namespace Core::Entities::Character_2
