#pragma once

#include "game/characters/WearableHandler.h"

namespace Character::Creator {
class MaskAsset_2legged;
}

namespace Core::Entities::Character_2 {

// The mask slot: a mask of either class (Mask or MaskWear) at the mask anchor, whose preview sprite
// stays; taken off, the mask keeps its scale.
class MaskWearHandler : public WearableHandler {
 public:
  // Content fields (keys as named):
  //   "maskwear" sets the inherited anchor: the renderer the mask is worn at, its sprite a preview; none: the character itself

  void VisitFields(engine::FieldVisitor& v) override;
  // A creator's choice, worn at once (see ApplyOption).
  void ApplyMaskWear(const Character::Creator::MaskAsset_2legged& option);
  bool Wears(Core::Entities::IObject* item) const override;

 protected:
  // The template's Mask, else its MaskWear.
  Core::Entities::IOSimple* Resolve(const std::string& guid) const override;
  bool ClearsAnchor() const override { return false; }
  // Logs the character's name followed by the anchor's.
  void BeforeAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
