#include "game/progression/HUD.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"

namespace {

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

HUD* HUD::Instance() { return engine::ServiceSlot<HUD>::Get(); }

void HUD::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, homeButton); }

void HUD::OnCreate() {
  if (!Instance()) engine::ServiceSlot<HUD>::Set(this);
}

void HUD::OnDestroy() {
  if (Instance() == this) engine::ServiceSlot<HUD>::Clear();
}

void HUD::Init() {
  if (initialised_) return;
  initialised_ = true;
  engine::SceneObject& self = Owner();
  auto child = [&self](int index) -> engine::SceneObject* {
    return index < self.ChildCount() ? self.Child(index) : nullptr;
  };
  gameSceneHUD = child(0);
  minigameHUD = child(1);
  coinsButton = child(2);
  coinsButtonForCC = child(3);
  SetShown(minigameHUD.Get(), false);
  if (homeButton) {
    engine::Ref<HUD> hud(this);
    homeButton->onClick.Add([hud] {
      if (hud) hud->OnHomeButton();
    });
  }
  RefreshCoins();
}

void HUD::OnHomeButton() {
  if (tabsClosed) {
    if (GameManager_2* shell = GameManager_2::Existing()) shell->OnBack();
  } else {
    ToggleTabPanels("Closed");
  }
}

void HUD::ToggleTabPanels(const std::string& command) {
  if (!Owner().ActiveSelf()) return;
  if (command == "Closed") tabsClosed = true;
}

void HUD::OnSceneUnload() { ToggleTabPanels("Closed"); }

void HUD::OnSceneLoaded(SceneDelegate&, SceneConfig configData) {
  const SceneType type = configData ? FW_JSONHelper::GetNextSceneType(*configData) : SceneType::NONE;
  const std::string& scene = GetWorld().ActiveSceneName();
  Owner().SetActive(true);
  SetShown(gameSceneHUD.Get(), true);
  SetShown(minigameHUD.Get(), false);
  if (type == SceneType::GAME_SCENE) {
    const bool creator = scene == "TwoLeggedCC" || scene == "PreSelectionScreen";
    SetShown(coinsButton.Get(), !creator);
    SetShown(coinsButtonForCC.Get(), creator);
    return;
  }
  if (GameManager_2* shell = GameManager_2::Existing(); shell && shell->HistoryCount() > 1)
    GameManager_2::ShowBackButton(true);
  SetShown(coinsButton.Get(), type == SceneType::SCENE_SELECTION || type == SceneType::MINI_GAME ||
                                  scene == "Level Selection Scene");
  SetShown(coinsButtonForCC.Get(), false);
}

void HUD::RefreshCoins() {
  shownCoins_ = GetWorld().Prefs().GetInt(CatDataManager::CoinsKey, 0);
  CoinsShown.Invoke(shownCoins_);
}

ENGINE_REGISTER_TYPE(HUD, "HUD");
