#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/characters/CharacterExtraDecor.h"
#include "game/characters/WornItem.h"
#include "game/core/storage/ICustomizable.h"

namespace engine {
class Sprite;
class SpriteMesh;
}

namespace Core::Entities::Character_2::Wearable {

class Mannequin;

// A piece of clothing (id 13): it lies folded, shows itself on a preview figure while dragged, and
// worn it is hidden under the character, whose renderers show its parts (the body-wear slot). The
// player may customise its parts; it is then saved as a file of its own ("BodyWear/" + a GUID).
class BodyWear : public WornItem, public ICustomizable {
 public:
  // The mesh parts a customisation record may set.
  static constexpr const char* MeshKeys[] = {"cape", "drape"};

  // Content fields (keys as named):
  engine::Ref<engine::Sprite> folded;  // the item lying folded; none
  engine::Ref<engine::Sprite> hanged;  // the item held up while dragged; none
  engine::Ref<engine::Sprite> RightHand, LeftHand, shirt;  // the parts shown on the wearer; none
  engine::Ref<engine::SpriteMesh> cape, drape;             // the meshes shown on the wearer; none
  engine::Ref<engine::Sprite> LeftLeg, RightLeg, RFoot, LFoot;  // the parts shown on the wearer; none
  std::vector<Core::Entities::Character_2::CharacterExtraDecor> CharacterExtraDecors;  // carried, not read; empty

  // Run-time state:
  engine::Ref<Mannequin> manequin;  // the preview figure while dragged
  nlohmann::json customizedData;    // the customisation record, or null
  std::string customizedGuid;       // "BodyWear/" + a GUID once customised, else ""

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Clothing keeps its order and rotation: it is drawn by its wearer.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
  // Held up: the item hides its own sprite and shows itself on a copy of the play mode's mannequin.
  void OnSelected() override;
  // Folded again, dropped, and the preview figure gone.
  void OnReleased() override;

  const std::string& CustomizedGuid() const { return customizedGuid; }
  // The customised GUID when there is one, else the template GUID: what the body-wear slot saves.
  std::string PrefferedGuid() const { return customizedGuid.empty() ? templateGuid : customizedGuid; }
  void GetNewCustomizableGuid();
  void GetCustomizableData(std::string& templateGuidOut, std::string& customizedGuidOut, nlohmann::json& data) override;
  // Applies the record's parts; a key whose GUID names no asset keeps that part.
  void SetCustomizableData(const std::string& guid, const nlohmann::json& data) override;
  // The part under the key takes the sprite of the GUID, recorded in the customisation record;
  // answers the part's sprite after the step (none for an unknown key). "none" takes the part off.
  engine::Sprite* UpdateSprite(const std::string& key, const std::string& guid);
  engine::SpriteMesh* UpdateSpriteMesh(const std::string& key, const std::string& guid);

 private:
  engine::Ref<engine::Sprite>* SpritePart(const std::string& key);
  // The part (none: unknown key) takes the asset of the GUID; see UpdateSprite.
  template <class T>
  T* UpdatePart(engine::Ref<T>* part, const std::string& key, const std::string& guid);
  void EnsureRecord();
};

// Clothing for a baby (id 14), which a baby character takes too.
class BabyBodyWear : public BodyWear {
 public:
  // Content fields (keys as named): those of the body wear.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
