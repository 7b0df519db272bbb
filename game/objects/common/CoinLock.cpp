/*
 * Keeps the bought state in the preferences and shows it on the object through the badge and the
 * sprite colours. GatherSprites has to run before Apply, because Tint works on the gathered list
 * and does nothing when it is empty. A purchase starts in Offer, which gives the progress store
 * the price and two callbacks, one for the object and one for the record.
 */
#include "game/objects/common/CoinLock.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/IObject.h"
#include "game/progression/CatDataManager.h"

void CoinLock::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, coinsToUnlock);
  ENGINE_FIELD(v, buyCanvasDisplay);
  ENGINE_FIELD(v, disabledColor);
}

std::string CoinLock::RecordKey(const Core::Entities::IObject& object) { return object.TemplateGuid() + "_unlockable"; }

void CoinLock::CheckRecord(Core::Entities::IObject& object) {
  engine::Preferences& prefs = object.GetWorld().Prefs();
  // A missing key must be ruled out before the comparison: the defaults 0 and 1 would come back
  // different and look like a record of the wrong type.
  const std::string key = RecordKey(object);
  // A whole number reads back the same whatever the default; any other type gives the default.
  if (!prefs.HasKey(key) || prefs.GetInt(key, 0) == prefs.GetInt(key, 1)) return;
  object.GetWorld().GetLog().Warning(
      fmt::format("{}: the preference '{}' is not a whole number; the object stays locked", object.Owner().Name(), key));
}

void CoinLock::WriteRecord(Core::Entities::IObject& object) {
  engine::Preferences& prefs = object.GetWorld().Prefs();
  prefs.SetInt(RecordKey(object), 1);
  prefs.Save();
}

void CoinLock::GatherSprites(engine::SceneObject& root) {
  std::vector<engine::SpriteRenderer*> found;
  root.GetComponentsInChildren(found);
  // Each gather replaces the earlier list. A sprite inactive at this moment stays out of it and
  // keeps its own colour, even if it is enabled later.
  _spriteRenderers.clear();
  for (engine::SpriteRenderer* sprite : found)
    if (sprite->IsActiveAndEnabled()) _spriteRenderers.emplace_back(sprite);
}

void CoinLock::Apply(Core::Entities::IObject& object) {
  CheckRecord(object);
  if (object.IsUnlocked())
    HideBadge();
  else
    Tint(disabledColor);
}

void CoinLock::HideBadge() {
  if (engine::SceneObject* badge = buyCanvasDisplay.Get()) badge->SetActive(false);
}

void CoinLock::Tint(engine::Color color) {
  for (auto& ref : _spriteRenderers)
    if (engine::SpriteRenderer* sprite = ref.Get()) sprite->SetColor(color);
}

void CoinLock::Offer(Core::Entities::IObject& object, std::function<void()> unlock) {
  CatDataManager* store = CatDataManager::Instance();
  // Without a store neither callback is registered, so the object stays locked.
  if (!store) {
    object.GetWorld().GetLog().Warning(fmt::format("{}: no progress store to buy the unlock from", object.Owner().Name()));
    return;
  }
  object.GetWorld().GetLog().Info(fmt::format("{} asks {} coins to unlock", object.Owner().Name(), coinsToUnlock));
  // The object may be destroyed before the delayed unlock runs, so that callback holds a reference
  // it can test. The record callback captures only the world and the key, so the purchase is saved
  // even when the object is gone.
  engine::Ref<Core::Entities::IObject> self(&object);
  engine::World* world = &object.GetWorld();
  const std::string key = RecordKey(object);
  store->TryUnlocking(
      coinsToUnlock,
      [self, unlock = std::move(unlock)] {
        if (self && unlock) unlock();
      },
      [world, key] {
        world->Prefs().SetInt(key, 1);
        world->Prefs().Save();
      });
}

void CoinLock::Unlock(Core::Entities::IObject& object) {
  HideBadge();
  Tint(engine::Color::White());
  // Writing over a record that the purchase has already stored leaves the same 1.
  WriteRecord(object);
  object.GetWorld().GetLog().Info(fmt::format("{} unlocked", object.Owner().Name()));
}
