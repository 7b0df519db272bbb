#pragma once

#include "game/characters/FootWear.h"
#include "game/characters/ItemSlot.h"

namespace engine {
class SpriteRenderer;
}

namespace Character::Creator {
class FootWearAsset;
}

namespace Core::Entities::Character_2 {

// The foot slot: the shoes are hidden under the character and their two sprites shown on its feet.
// A worn pair cannot be dragged off; a new pair replaces it, and the old one drops at the feet.
class FootWearHandler : public ItemSlot<FootWear> {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RFoot;  // the character's right foot; none
  engine::Ref<engine::SpriteRenderer> LFoot;  // the character's left foot; none

  void VisitFields(engine::FieldVisitor& v) override;
  // A restored pair is copied at the right foot and worn.
  void Init(Core::Systems::Palette::PaletteObject* owner) override;
  bool Apply(Core::Entities::IObject* item) override { return Apply(item, false); }
  // destroyCurrent: the old pair is destroyed instead of dropped (outside edit mode).
  bool Apply(Core::Entities::IObject* item, bool destroyCurrent);
  void OnRemoveExternally(Core::Entities::IObject* item) override;
  // A creator's choice: a fresh pair of the option's template shown on the feet at once; the pair
  // held until now is detached and switched off (no drop); "none" leaves the feet bare.
  void ApplyFootwear(const Character::Creator::FootWearAsset& option);
};

}  // namespace Core::Entities::Character_2
