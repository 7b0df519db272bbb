#pragma once

#include "game/characters/EyeWear.h"
#include "game/characters/ItemSlot.h"

namespace Character::Creator {
class EyeWearAsset;
}

namespace Core::Entities::Character_2 {

// The eye slot: glasses replace the anchor's own sprite; taken off, they grow back to scale 1.
class EyeWearHandler : public ItemSlot<Wearable::EyeWear> {
 public:
  // Content fields (keys as named):
  //   "eyeWear" sets the inherited anchor: the renderer the glasses are worn at, its sprite a preview; none: the character itself

  void VisitFields(engine::FieldVisitor& v) override;
  // A creator's choice, worn at once (see ApplyOption).
  void ApplyEyeWear(const Character::Creator::EyeWearAsset& option);
  void OnRemoveExternally(Core::Entities::IObject* item) override;

 protected:
  bool ClearsAnchor() const override { return false; }
  void BeforeAttach(Core::Entities::IOSimple* item) override;
  // Tinted glasses (id 5004) tint the scene while worn and stop when taken off.
  void AfterAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
