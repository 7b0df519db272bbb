/*
 * Decides at creation whether the player's level opens this tile, and dresses the tile to match. A
 * tap on an open tile starts Load, which plays the animation, waits, records the scene in the
 * history and then asks GameManager_2 to load it with a fresh configuration. The loading_ flag
 * spans that whole sequence, so further taps during the delay start nothing.
 */
#include "game/progression/BrindlewoodSelectionItem.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"

namespace {

constexpr engine::Color kLockedTint{0.7176471f, 0.7176471f, 0.7176471f, 1};

}  // namespace

void BrindlewoodSelectionItem::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, openSceneOnTap);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, delay);
  ENGINE_FIELD(v, unlockedAtLevel);
}

void BrindlewoodSelectionItem::OnCreate() {
  IObject::OnCreate();
  lockedPanel = Owner().ChildCount() > 0 ? Owner().Child(0) : nullptr;
  CatDataManager* store = CatDataManager::Instance();
  // Without a store the level counts as 1, so tiles with the default gate still open.
  const int level = store ? store->Statistics().UserLevel() : 1;
  // The gate is inclusive: with unlockedAtLevel 5, level 4 stays locked and level 5 opens.
  isUnlocked = level >= unlockedAtLevel;
  if (lockedPanel) lockedPanel->SetActive(!isUnlocked);
  engine::SceneObject* parent = Owner().Parent();
  // The tint goes to the parent's sprite, not to one on the tile itself.
  if (auto* sprite = parent ? parent->GetComponent<engine::SpriteRenderer>() : nullptr)
    sprite->color = isUnlocked ? engine::Color::White() : kLockedTint;
  if (auto* label = Owner().GetComponentInChildren<engine::Text>(true)) {
    if (isUnlocked) label->Owner().SetActive(false);
    else label->text = "Unlocked At \nLevel " + std::to_string(unlockedAtLevel);
  }
}

bool BrindlewoodSelectionItem::OnTap(engine::Vec2, int) {
  if (isUnlocked && openSceneOnTap && !loading_) StartRoutine(Load());
  return false;
}

SceneConfig BrindlewoodSelectionItem::BuildConfiguration() const {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  FW_JSONHelper::SetSceneIDName(*config, sceneName);
  FW_JSONHelper::SetBundleName(*config, "NONE");
  (*config)[FW_JSONHelper::worldName] = NoWorldName;
  (*config)[FW_JSONHelper::nextSceneType] = "game_play";
  return config;
}

engine::Routine BrindlewoodSelectionItem::Load() {
  loading_ = true;
  if (animator) animator->Play("load");
  co_await engine::WaitSeconds(delay);
  if (GameManager_2* shell = GameManager_2::Existing()) {
    SceneStack& history = shell->historyS();
    // The scene is pushed only when it is not already on top, so opening it twice in a row leaves
    // one history entry. This happens before the load is requested.
    if (history.Count() == 0 || history.Peek().first != sceneName) history.Push(sceneName, nullptr);
  }
  GameManager_2::LoadScene(sceneName, BuildConfiguration());
  loading_ = false;
}

ENGINE_REGISTER_TYPE(BrindlewoodSelectionItem, "BrindlewoodSelectionItem");
