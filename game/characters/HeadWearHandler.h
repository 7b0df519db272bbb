#pragma once

#include "game/characters/HeadWear.h"
#include "game/characters/ItemSlot.h"

namespace Character::Creator {
class HeadWearAsset;
}

namespace Core::Entities::Character_2 {

// The head slot: a hat sits at the head anchor at scale 0.45 on a two-legged character; taken off,
// it is back at scale 1 at once.
class HeadWearHandler : public ItemSlot<Wearable::HeadWear> {
 public:
  // Content fields (keys as named):
  //   "headWear" sets the inherited anchor: the renderer the hat is worn at, cleared at bring-up; none: the character itself

  static constexpr float CharacterScale = 0.45f;
  static constexpr float CatScale = 0.75f;

  void VisitFields(engine::FieldVisitor& v) override;
  // A creator's choice, worn at once (see ApplyOption).
  void ApplyHeadwear(const Character::Creator::HeadWearAsset& option);
  void OnRemoveExternally(Core::Entities::IObject* item) override;

 protected:
  void AfterAttach(Core::Entities::IOSimple* item) override;
  void AfterOption(Core::Entities::IOSimple* item) override { AfterAttach(item); }
};

}  // namespace Core::Entities::Character_2
