#pragma once

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/ads/AdStandIns.h"
#include "support/TestWorld.h"

namespace shell_test {

// A world with a fixed local clock and helpers to make the shell and the ad layer.
class ShellTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world().LocalClock().SetFixed(std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365 * 50));
  }

  // The shell on its object, with the given back and sound buttons and input blocker when asked.
  GameManager_2* MakeShell(bool withButtons = false) {
    engine::SceneObject* object = world().CreateObject("Shell");
    object->SetActive(false);  // fields are set before the shell comes up, as content does
    object->AddComponent<QuilletPlugin::PluginResources>();
    auto* shell = object->AddComponent<GameManager_2>();
    if (withButtons) {
      shell->backButton = world().CreateObject("Back", object)->AddComponent<engine::Button>();
      shell->GlobalVolumeButtonON = world().CreateObject("On", object)->AddComponent<engine::Button>();
      shell->GlobalVolumeButtonOFF = world().CreateObject("Off", object)->AddComponent<engine::Button>();
      shell->inputBlocker = world().CreateObject("Blocker", object);
    }
    object->SetActive(true);
    return shell;
  }

  // An ad handler with a Default interstitial viewer that stays on screen for showSeconds.
  InterstitialAdViewer* MakeAds(float showSeconds, bool loaded = true) {
    engine::SceneObject* object = world().CreateObject("Ads");
    object->AddComponent<AdsHandler>();
    auto* viewer = world().CreateObject("InterstitialAdViewer", object)->AddComponent<InterstitialAdViewer>();
    ad_test::LoadInterstitial(world(), *AdsHandler::Instance(), *viewer, showSeconds, loaded);
    return viewer;
  }

  void Advance(std::chrono::seconds s) { world().LocalClock().Advance(s); }
  QuilletPlugin::UI::UIManager& UI() { return *QuilletPlugin::Core::PluginManager::Instance()->UI(); }
  static SceneConfig Config(nlohmann::ordered_json j) { return std::make_shared<nlohmann::ordered_json>(std::move(j)); }
};

}  // namespace shell_test
