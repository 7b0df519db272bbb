#pragma once

#include "game/characters/BandAid.h"
#include "game/characters/ItemSlot.h"

namespace Core::Entities::Character_2 {

// One band-aid slot: the band-aid replaces the anchor's sprite and turns a fifth of the way upright, on and off.
class BandAidWearHandler : public ItemSlot<Wearable::BandAid> {
 public:
  // Content fields (keys as named):
  //   "bandAid" sets the inherited anchor: the renderer the band-aid is worn at, its sprite a preview; none: the character itself

  void VisitFields(engine::FieldVisitor& v) override;
  void OnRemoveExternally(Core::Entities::IObject* item) override;

 protected:
  bool ClearsAnchor() const override { return false; }
  void BeforeAttach(Core::Entities::IOSimple* item) override;
  void AfterAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
