/*
 * Keeps a character dressed. FromJSON only chooses the clothes; Init then turns a template into a
 * copy for this character, and Apply puts the piece on, shows its parts and drops the one worn
 * before. The creator choices go through ShowPart and ShowMesh, which change the clothes first and
 * then show the result on the character's renderers. Init must have set the character before Apply
 * can succeed.
 */
#include "game/characters/BodyWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSkin.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/creators/BodyWearAsset.h"
#include "game/palette/creators/CapeAsset.h"
#include "game/palette/creators/DrapeAsset.h"
#include "game/palette/creators/PantAsset.h"
#include "game/palette/creators/ShirtAsset.h"

namespace Core::Entities::Character_2 {

using Wearable::BodyWear;

void BodyWearHandler::VisitFields(engine::FieldVisitor& v) { VisitOutfitFields(v, {"Right_Arm", "Left_Arm"}); }

// Answers the template itself, not a copy; Init makes the copy before anything is worn.
BodyWear* BodyWearHandler::NoClothes() const {
  AssetLoader* loader = AssetLoader::Instance();
  return loader ? loader->LoadAssetByPath<BodyWear>(NoClothesPath) : nullptr;
}

void BodyWearHandler::Init(Core::Systems::Palette::PaletteObject* owner) {
  // The owner is kept even if it is no CharacterBehaviour, but then nothing is put on.
  character = owner;
  auto* wearer = dynamic_cast<CharacterBehaviour*>(owner);
  if (!wearer) return;
  if (!current) {
    current = NoClothes();
    if (current) wearer->GetWorld().GetLog().Info(current->Owner().Name());
  }
  BodyWear* clothes = Current();
  if (!clothes) {
    wearer->GetWorld().GetLog().Error("BodyWear is missing in " + wearer->Owner().Name());
    return;
  }
  // Worn already (the character was brought up before): nothing to do.
  if (!clothes->Owner().IsTemplate() && clothes->Parent() == wearer) return;
  BodyWear* worn = clothes;
  // A customised piece is already an object of its own and is worn directly. A plain one is a
  // shared template, so the character gets a copy and later changes to its parts do not reach
  // other wearers.
  if (clothes->CustomizedGuid().empty()) {
    worn = dynamic_cast<BodyWear*>(CopyOfRestored(wearer->transform().Position()));
    if (!worn) return;
  }
  // Emptied so that Apply does not take the template for clothes worn before and drop it at the
  // feet.
  current.Reset();
  worn->SetISystem(wearer->GetISystem());
  Apply(worn);
}

bool BodyWearHandler::Apply(Core::Entities::IObject* item) {
  auto* wearer = dynamic_cast<CharacterBehaviour*>(character.Get());
  auto* clothes = dynamic_cast<BodyWear*>(item);
  if (!wearer || !clothes) return false;
  // The old piece is dropped only outside edit mode, and not when the same piece is applied again.
  // In edit mode it is merely replaced in the slot.
  if (Core::Entities::IOSimple* old = current.Get(); old && old != clothes && !wearer->isEditMode) {
    // Worn clothes are inactive, so the old piece has to be switched on before it can be seen
    // falling.
    old->Owner().SetActive(true);
    old->SetParent(nullptr);
    old->transform().SetPosition(wearer->transform().Position());
    old->SetLocalScaleLerped({1, 1, 1});
    wearer->OnObstructInteractee(old);
  }
  ShowOutfit(*clothes, true);
  current = clothes;
  clothes->SetParent(wearer);
  // The piece itself is hidden; what is seen are its parts on the character's renderers, set by
  // ShowOutfit above.
  clothes->Owner().SetActive(false);
  return true;
}

nlohmann::ordered_json BodyWearHandler::ToJSON() {
  const BodyWear* clothes = Current();
  if (!clothes) return nlohmann::ordered_json::object();
  return {{"guid", clothes->PrefferedGuid()}};
}

void BodyWearHandler::FromJSON(const nlohmann::json& entry, Core::Systems::Palette::PaletteObject* owner) {
  auto guid = entry.is_object() ? entry.find("guid") : entry.end();
  if (!entry.is_object() || guid == entry.end() || !guid->is_string()) return;
  // An empty slot is filled first, so a saved GUID of the no-clothes template matches the held one
  // below and needs no lookup.
  if (!current) current = NoClothes();
  const std::string text = guid->get<std::string>();
  // A customised piece is held under its own file name, not its template's.
  if (const BodyWear* held = Current(); held && (held->TemplateGuid() == text || held->PrefferedGuid() == text)) return;
  // A GUID that resolves to nothing leaves the slot empty, and a following Init fills it with the
  // no-clothes template.
  current = Resolve(text);
  if (!current && owner) owner->GetWorld().GetLog().Info(text + " Not found \n JSON : " + entry.dump());
}

void BodyWearHandler::ShowPart(engine::Ref<engine::SpriteRenderer>& renderer, const char* key, const std::string& guid) {
  BodyWear* clothes = Current();
  if (!clothes) return;
  // UpdateSprite answers the part as it stands after the change. An unresolved GUID therefore
  // shows the old sprite again, and "none" gives null, which clears the renderer.
  engine::Sprite* shown = clothes->UpdateSprite(key, guid);
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(shown);
}

void BodyWearHandler::ShowMesh(engine::Ref<engine::SpriteSkin>& mesh, const char* key, const std::string& guid) {
  BodyWear* clothes = Current();
  if (!clothes) return;
  engine::SpriteMesh* shown = clothes->UpdateSpriteMesh(key, guid);
  if (engine::SpriteSkin* skin = mesh.Get()) skin->SetMesh(shown);
}

void BodyWearHandler::ApplyShirt(const Character::Creator::ShirtAsset& option) {
  ShowPart(rightArm, "Right_Arm", option.rightHandGuid);
  ShowPart(leftArm, "Left_Arm", option.leftHandGuid);
  ShowPart(shirt, "shirt", option.shirtGuid);
}

void BodyWearHandler::ApplyPant(const Character::Creator::PantAsset& option) {
  ShowPart(RightLeg, "RightLeg", option.rightLegGuid);
  ShowPart(LeftLeg, "LeftLeg", option.leftLegGuid);
  // Trousers without a mesh leave the drape alone, both on the clothes and on the character.
  if (!option.pantMeshGuid.empty()) ShowMesh(drape, "drape", option.pantMeshGuid);
}

void BodyWearHandler::ApplyBodyWear(const Character::Creator::BodyWearAsset& option) {
  ShowPart(shirt, "shirt", option.shirtGuid);
  ShowPart(rightArm, "Right_Arm", option.rightUpperHandGuid);
  ShowPart(leftArm, "Left_Arm", option.leftUpperHandGuid);
  ShowPart(RightLeg, "RightLeg", option.rightUpperLegGuid);
  ShowPart(LeftLeg, "LeftLeg", option.leftUpperLegGuid);
  ShowMesh(drape, "drape", option.drapeMeshGuid);
  // The folded sprite belongs to the item lying in the room, so it has no renderer on the
  // character and goes to the clothes only.
  if (BodyWear* clothes = Current()) clothes->UpdateSprite("folded", option.foldedGuid);
}

void BodyWearHandler::ApplyCape(const Character::Creator::CapeAsset& option) { ShowMesh(cape, "cape", option.capeMeshGuid); }

void BodyWearHandler::ApplyDrape(const Character::Creator::DrapeAsset& option) { ShowMesh(drape, "drape", option.drapeMeshGuid); }

}  // namespace Core::Entities::Character_2
