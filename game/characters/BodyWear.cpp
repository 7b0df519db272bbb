/*
 * Runs a piece of clothing through its dragging life and its customisation. Picking it up trades
 * the folded sprite for a preview figure, and releasing it reverses that. Customisation goes
 * through UpdatePart, which changes a part and its entry in customizedData together, so the record
 * can rebuild the piece later through SetCustomizableData.
 */
#include "game/characters/BodyWear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Guid.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Mannequin.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(BodyWear, "BodyWear");
ENGINE_REGISTER_TYPE(BabyBodyWear, "BabyBodyWear");

void BodyWear::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, folded);
  ENGINE_FIELD(v, hanged);
  ENGINE_FIELD(v, RightHand);
  ENGINE_FIELD(v, LeftHand);
  ENGINE_FIELD(v, shirt);
  ENGINE_FIELD(v, cape);
  ENGINE_FIELD(v, drape);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
  ENGINE_FIELD(v, CharacterExtraDecors);
}

void BodyWear::Init() {
  using ID = Core::ID;
  InitWorn(ID::BODY_WEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::IECLOTHS_HOLDER, ID::HANGER}, OrderReset::Never,
           StaysOn::Nothing, false);
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(folded.Get());
}

void BabyBodyWear::Init() {
  BodyWear::Init();
  // The base Init sets the item up as BODY_WEAR, so the baby id has to come after it. The baby
  // character is added to the takers already listed there.
  id = Core::ID::BABY_BODY_WEAR;
  onReleaseFilter.AddInteractors({Core::ID::BABY_CHARACTER});
}

void BodyWear::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  // Calls IOSimple directly, passing over WornItem, the immediate base.
  IOSimple::SetParent(newParent, parentTransform);
}

void BodyWear::OnSelected() {
  IOSimple::OnSelected();
  // The item's own sprite goes before the mannequin is looked up, so without a hub or a mannequin
  // the dragged item shows neither sprite nor figure.
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(nullptr);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  const Mannequin* templ = hub ? hub->gameplay.mannequin.Get() : nullptr;
  if (!templ) return;
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner());
  if (auto* figure = copy ? copy->GetComponent<Mannequin>() : nullptr) {
    manequin = figure;
    figure->SetBodyWear(this);
  }
}

void BodyWear::OnReleased() {
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(folded.Get());
  IOSimple::OnReleased();
  // The reference is empty when no preview was made, so a release without one only restores the
  // folded sprite.
  if (Mannequin* figure = manequin.Get()) GetWorld().Destroy(&figure->Owner());
  manequin.Reset();
}

void BodyWear::GetNewCustomizableGuid() { customizedGuid = "BodyWear/" + engine::NewGuid(GetWorld().Rand()); }

void BodyWear::GetCustomizableData(std::string& templateGuidOut, std::string& customizedGuidOut,
                                   nlohmann::json& data) {
  // The GUID is made at the first request and then kept, so later saves go under the same name.
  if (customizedGuid.empty()) GetNewCustomizableGuid();
  templateGuidOut = templateGuid;
  customizedGuidOut = customizedGuid;
  data = customizedData;
}

void BodyWear::SetCustomizableData(const std::string& guid, const nlohmann::json& data) {
  customizedGuid = guid;
  customizedData = data;
  // Answers "" for a record that is no object, a missing key or a value that is no text.
  // UpdatePart takes "" as "keep the part", so an incomplete record changes only what it names.
  auto text = [&data](const char* key) {
    auto it = data.is_object() ? data.find(key) : data.end();
    return data.is_object() && it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  for (const char* key : {"Left_Arm", "Right_Arm", "shirt"}) UpdateSprite(key, text(key));
  for (const char* key : MeshKeys) UpdateSpriteMesh(key, text(key));
  for (const char* key : {"LeftLeg", "RightLeg", "folded", "RFoot", "LFoot"}) UpdateSprite(key, text(key));
}

void BodyWear::EnsureRecord() {
  // A new record starts with the template's GUID, which tells what the customised parts are based
  // on. An existing object is left untouched.
  if (!customizedData.is_object()) customizedData = nlohmann::json{{"PrefabGuid", templateGuid}};
}

// The keys are those of the saved record and differ from the field names for the arms: "Left_Arm"
// is LeftHand and "Right_Arm" is RightHand.
engine::Ref<engine::Sprite>* BodyWear::SpritePart(const std::string& key) {
  if (key == "Left_Arm") return &LeftHand;
  if (key == "Right_Arm") return &RightHand;
  if (key == "shirt") return &shirt;
  if (key == "LeftLeg") return &LeftLeg;
  if (key == "RightLeg") return &RightLeg;
  if (key == "folded") return &folded;
  if (key == "RFoot") return &RFoot;
  if (key == "LFoot") return &LFoot;
  return nullptr;
}

template <class T>
T* BodyWear::UpdatePart(engine::Ref<T>* part, const std::string& key, const std::string& guid) {
  // An unknown key leaves before EnsureRecord, so it does not start a record.
  if (!part) return nullptr;
  EnsureRecord();
  // "none" is stored as a value of its own, so a reload takes the part off again; a missing entry
  // would keep the template's part.
  if (guid == "none") {
    part->Reset();
    customizedData[key] = guid;
    return nullptr;
  }
  AssetLoader* loader = AssetLoader::Instance();
  T* found = loader && !guid.empty() ? loader->LoadAssetByGUID<T>(guid) : nullptr;
  // Part and record change only once the asset is found. If the shirt is A and B does not resolve,
  // both stay at A and A's sprite is returned.
  if (found) {
    part->Reset(found);
    customizedData[key] = guid;
  }
  return part->Get();
}

engine::Sprite* BodyWear::UpdateSprite(const std::string& key, const std::string& guid) {
  return UpdatePart(SpritePart(key), key, guid);
}

engine::SpriteMesh* BodyWear::UpdateSpriteMesh(const std::string& key, const std::string& guid) {
  return UpdatePart(key == "cape" ? &cape : key == "drape" ? &drape : nullptr, key, guid);
}

}  // namespace Core::Entities::Character_2::Wearable
