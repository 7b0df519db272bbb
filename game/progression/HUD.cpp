#include "game/progression/HUD.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/progression/CatDataManager.h"

HUD* HUD::Instance() { return engine::ServiceSlot<HUD>::Get(); }

void HUD::OnCreate() {
  if (!Instance()) engine::ServiceSlot<HUD>::Set(this);
}

void HUD::OnDestroy() {
  if (Instance() == this) engine::ServiceSlot<HUD>::Clear();
}

void HUD::RefreshCoins() {
  shownCoins_ = GetWorld().Prefs().GetInt(CatDataManager::CoinsKey, 0);
  CoinsShown.Invoke(shownCoins_);
}

ENGINE_REGISTER_TYPE(HUD, "HUD");
