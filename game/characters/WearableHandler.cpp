/*
 * Takes one worn-item slot through its life. FromJSON leaves a template in current, Init swaps it
 * for a live copy and hands that to Apply, and a removal empties the slot again. ApplyOption is a
 * second way in: it resolves a GUID, then copies and attaches the item without Apply or its drop.
 * Both ways need character, which Init sets, and both end with current naming the worn item, from
 * which ToJSON takes the GUID.
 */
#include "game/characters/WearableHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/WornItem.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2 {

void WearableHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, anchor); }

int WearableHandler::AnchorOrder() const {
  const engine::SpriteRenderer* at = anchor.Get();
  return at ? at->SortingOrder() : 0;
}

Core::Entities::IOSimple* WearableHandler::CopyOfRestored(engine::Vec3 at) {
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  Core::Entities::IOSimple* item = current.Get();
  // A live item is already worn (the character was brought up before): nothing to copy.
  if (!owner || !item || !item->Owner().IsTemplate()) return nullptr;
  // Emptied before the copy is worn, or Apply would treat the template as the old item and drop
  // it. If copying fails, the slot stays empty.
  current.Reset();
  Core::Systems::InteractiveSystem* hub = owner->GetISystem();
  // Without a hub, the copy goes beside the character, under the same parent.
  engine::SceneObject* under = hub ? &hub->Owner() : owner->Owner().Parent();
  engine::SceneObject* copy = owner->GetWorld().Instantiate(item->Owner(), under, at, engine::Quat::Identity());
  auto* worn = copy ? copy->GetComponent<Core::Entities::IOSimple>() : nullptr;
  if (!worn) return nullptr;
  copy->SetName(item->Owner().Name());
  worn->SetISystem(hub);
  return worn;
}

void WearableHandler::Init(Core::Systems::Palette::PaletteObject* owner) {
  character = owner;
  engine::SpriteRenderer* at = anchor.Get();
  if (at && ClearsAnchor()) at->SetSprite(nullptr);
  const engine::Vec3 where = at ? at->transform().Position() : owner ? owner->transform().Position() : engine::Vec3{};
  if (Core::Entities::IOSimple* worn = CopyOfRestored(where)) Apply(worn);
}

bool WearableHandler::Wears(Core::Entities::IObject* item) const {
  // A null item gives a null cast and so false, which makes Apply refuse it.
  return dynamic_cast<Core::Entities::IOSimple*>(item);
}

Core::Entities::IOSimple* WearableHandler::Resolve(const std::string& guid) const {
  AssetLoader* loader = AssetLoader::Instance();
  return loader ? loader->LoadAssetByGUID<Core::Entities::IOSimple>(guid) : nullptr;
}

void WearableHandler::LetGoOfCurrent(Core::Entities::IOSimple* next) {
  Core::Entities::IOSimple* old = current.Get();
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  if (!old || old == next || !owner) return;
  owner->OnObstructInteractee(old);
  // Leaving the character runs its child-removed hook, which empties this slot.
  old->SetParent(nullptr);
  // The comparison keeps any other item that the hook may have put in the slot.
  if (current.Get() == old) current.Reset();
}

bool WearableHandler::Apply(Core::Entities::IObject* item) {
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  if (!owner || !Wears(item)) return false;
  // This cast is unchecked, so an override of Wears must accept only IOSimple objects.
  auto* worn = static_cast<Core::Entities::IOSimple*>(item);
  LetGoOfCurrent(worn);
  BeforeAttach(worn);
  engine::SpriteRenderer* at = anchor.Get();
  worn->SetParent(owner, at ? &at->transform() : nullptr);
  if (auto* wornItem = dynamic_cast<Wearable::WornItem*>(worn)) wornItem->SetSortingOrder(AnchorOrder());
  worn->MoveTo({0, 0, 0}, nullptr, true);
  // Set before AfterAttach, so that step already finds the item in the slot.
  current = worn;
  AfterAttach(worn);
  return true;
}

Core::Entities::IOSimple* WearableHandler::ApplyOption(const std::string& guid) {
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  if (Core::Entities::IOSimple* held = current.Get()) {
    // Choosing the held GUID again returns the same item, without a new copy or a detach.
    if (held->TemplateGuid() == guid) return held;
    // Straight off the transform, so the character's child-removed hook does not run.
    held->Owner().SetParent(nullptr);
    held->Owner().SetActive(false);
    current.Reset();
  }
  // The old item is already gone here, so "none" clears the slot, as does a GUID that fails to
  // resolve below.
  if (!owner || guid.empty() || guid == "none") return nullptr;
  Core::Entities::IOSimple* templ = Resolve(guid);
  if (!templ) return nullptr;
  engine::SceneObject* copy = owner->GetWorld().Instantiate(templ->Owner());
  auto* worn = copy ? copy->GetComponent<Core::Entities::IOSimple>() : nullptr;
  if (!worn) return nullptr;
  copy->SetName(templ->Owner().Name());
  copy->SetActive(true);
  worn->SetISystem(owner->GetISystem());
  engine::SpriteRenderer* at = anchor.Get();
  worn->SetParent(owner, at ? &at->transform() : nullptr);
  if (auto* wornItem = dynamic_cast<Wearable::WornItem*>(worn)) wornItem->SetSortingOrder(AnchorOrder());
  // Set directly rather than through MoveTo, so the item is at the anchor at once.
  worn->transform().SetLocalPosition({0, 0, 0});
  current = worn;
  // BeforeAttach and AfterAttach do not run on this path; a slot that needs a step here overrides
  // AfterOption.
  AfterOption(worn);
  return worn;
}

void WearableHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (item && item == current.Get()) current.Reset();
}

nlohmann::ordered_json WearableHandler::ToJSON() {
  const Core::Entities::IOSimple* item = current.Get();
  // An item with an empty template GUID is saved as "none" and therefore restores as an empty
  // slot.
  return {{"guid", item && !item->TemplateGuid().empty() ? item->TemplateGuid() : std::string("none")}};
}

void WearableHandler::FromJSON(const nlohmann::json& entry, Core::Systems::Palette::PaletteObject* owner) {
  // Stored before the checks, so node also holds entries that leave the slot unchanged.
  node = entry;
  auto guid = entry.is_object() ? entry.find("guid") : entry.end();
  if (!entry.is_object() || guid == entry.end() || !guid->is_string()) {
    // A missing or null "guid" passes silently; one of a wrong type, such as the number 5, is
    // logged when there is an owner.
    if (owner && entry.is_object() && guid != entry.end() && !guid->is_null())
      owner->GetWorld().GetLog().Info(" Not found \n JSON : " + entry.dump());
    return;
  }
  const std::string text = guid->get<std::string>();
  // A live item of this GUID stays worn, and the next Init makes no copy of it.
  if (const Core::Entities::IOSimple* held = current.Get(); held && held->TemplateGuid() == text) return;
  // Cleared before resolving, so an unknown GUID leaves the slot empty rather than holding the
  // former item.
  current.Reset();
  if (text == "none") return;
  if (Core::Entities::IOSimple* templ = Resolve(text)) {
    current = templ;
    return;
  }
  if (owner) owner->GetWorld().GetLog().Info(text + " Not found \n JSON : " + entry.dump());
}

}  // namespace Core::Entities::Character_2
