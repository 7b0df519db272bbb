#pragma once

#include "game/characters/BodyWear.h"
#include "game/characters/ItemSlot.h"

namespace engine {
class SpriteRenderer;
class SpriteSkin;
}

namespace Core::Entities::Character_2 {

// The body slot: the clothes are hidden under the character and their parts shown on its
// renderers. A character always wears something: an empty slot takes the no-clothes template. Worn
// clothes cannot be dragged off; new clothes replace them, and the old ones drop at the feet. The
// slot saves the clothes' preferred GUID (a customised piece's own file name), or {} when empty.
class BodyWearHandler : public ItemSlot<Wearable::BodyWear> {
 public:
  static constexpr const char* NoClothesPath = "Assets/_Brindlewood/Common/Characters/Base/BodyWearable/NoClothes.prefab";

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> Right_Arm, Left_Arm, shirt;  // show the clothes' arms and shirt; none
  engine::Ref<engine::SpriteSkin> cape, drape;                     // show the clothes' meshes; none
  engine::Ref<engine::SpriteRenderer> LeftLeg, RightLeg, RFoot, LFoot;  // show the clothes' legs and feet; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Wears the restored clothes (a copy of a template; a customised piece itself), else no clothes.
  void Init(Core::Systems::Palette::PaletteObject* owner) override;
  bool Apply(Core::Entities::IObject* item) override;
  nlohmann::ordered_json ToJSON() override;
  // No "guid": unchanged; the held template's GUID: unchanged; else the clothes of that GUID (a
  // customised piece is rebuilt from its file), or empty.
  void FromJSON(const nlohmann::json& entry, Core::Systems::Palette::PaletteObject* owner) override;

 private:
  Wearable::BodyWear* NoClothes() const;
};

}  // namespace Core::Entities::Character_2
