#pragma once

#include "game/characters/BodyWear.h"
#include "game/characters/ItemSlot.h"
#include "game/characters/OutfitFigure.h"

namespace engine {
class SpriteRenderer;
class SpriteSkin;
}

namespace Character::Creator {
class BodyWearAsset;
class CapeAsset;
class DrapeAsset;
class PantAsset;
class ShirtAsset;
}

namespace Core::Entities::Character_2 {

// The body slot: the clothes are hidden under the character and their parts shown on its
// renderers. A character always wears something: an empty slot takes the no-clothes template. Worn
// clothes cannot be dragged off; new clothes replace them, and the old ones drop at the feet. The
// slot saves the clothes' preferred GUID (a customised piece's own file name), or {} when empty.
// Its arm renderers' keys are "Right_Arm" and "Left_Arm".
class BodyWearHandler : public ItemSlot<Wearable::BodyWear>, public Wearable::OutfitFigure {
 public:
  static constexpr const char* NoClothesPath = "Assets/_Brindlewood/Common/Characters/Base/BodyWearable/NoClothes.prefab";

  void VisitFields(engine::FieldVisitor& v) override;
  // Wears the restored clothes (a copy of a template; a customised piece itself), else no clothes.
  void Init(Core::Systems::Palette::PaletteObject* owner) override;
  bool Apply(Core::Entities::IObject* item) override;
  nlohmann::ordered_json ToJSON() override;
  // A creator's choice changes parts of the worn clothes (recorded in their own customised data)
  // and shows them; a GUID that resolves to nothing keeps the part shown before, "none" takes it off.
  void ApplyShirt(const Character::Creator::ShirtAsset& option);
  void ApplyPant(const Character::Creator::PantAsset& option);
  void ApplyBodyWear(const Character::Creator::BodyWearAsset& option);
  void ApplyCape(const Character::Creator::CapeAsset& option);
  void ApplyDrape(const Character::Creator::DrapeAsset& option);
  // No "guid": unchanged; the held template's GUID: unchanged; else the clothes of that GUID (a
  // customised piece is rebuilt from its file), or empty.
  void FromJSON(const nlohmann::json& entry, Core::Systems::Palette::PaletteObject* owner) override;

 private:
  Wearable::BodyWear* NoClothes() const;
  void ShowPart(engine::Ref<engine::SpriteRenderer>& renderer, const char* key, const std::string& guid);
  void ShowMesh(engine::Ref<engine::SpriteSkin>& mesh, const char* key, const std::string& guid);
};

}  // namespace Core::Entities::Character_2
