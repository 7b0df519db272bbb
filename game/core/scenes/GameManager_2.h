#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "game/core/scenes/GameSceneData.h"
#include "game/core/scenes/SceneConfig.h"
#include "game/core/scenes/SceneStack.h"
#include "game/core/scenes/SceneType.h"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Sprite;
}
namespace QuilletPlugin::Core {
class PluginManager;
}
class HUD;
class ScreenManager;
class GameSceneDataAsset;

// The app shell: lives for the whole run and is the one entry of every scene change. It keeps the
// scene history, answers the back button and the device back key, keeps the global sound switch, the
// launch counter, the interstitial timer and the input blocker of scene loads, and starts the plugin,
// the UI screens and the heads-up display.
class GameManager_2 : public engine::Component {
 public:
  using SceneType = ::SceneType;
  using Clock = std::chrono::system_clock;

  static constexpr const char* GLOBAL_VOLUME_KEY = "Global_volume";
  static constexpr const char* COUNT = "COUNT";

  // Content fields (keys as named):
  engine::Ref<engine::Button> backButton;  // shown while there is somewhere to go back to
  engine::Ref<engine::Button> GlobalVolumeButtonON;  // shown while the global sound is on
  engine::Ref<engine::Button> GlobalVolumeButtonOFF;  // shown while it is off
  engine::Ref<::HUD> HUD;  // the heads-up display, set up on start
  engine::Ref<GameSceneDataAsset> gameSceneData;  // the scene catalogue; none: its built-in defaults
  engine::Ref<engine::SceneObject> SoundPack;  // the sound buttons' panel, placed by the history depth
  engine::Ref<engine::RectTransform> updatedRecttransform;  // rectTransform after a back not reaching home
  engine::Ref<engine::RectTransform> initialRectTransform;  // rectTransform after a back reaching home
  int interstitialInterval = 120;  // seconds from one interstitial to the earliest next
  engine::Ref<::ScreenManager> screenManager;  // the UI screens, set up on the shell's canvas
  engine::Ref<QuilletPlugin::Core::PluginManager> pluginManager;  // handed to the plugin's start
  engine::Ref<engine::SceneObject> inputBlocker;  // active while a scene load blocks input
  engine::Ref<engine::SceneObject> ironsource;  // the ad mediation bridge, copied once on start; optional

  // Run-time state:
  engine::Ref<engine::RectTransform> rectTransform;  // the rectangle the sound-pack placement moves
  engine::Vec2 initialRectTransfor2;  // the sound pack's anchored position on creation
  engine::Ref<engine::Sprite> defaultBackSprite;
  bool isRateUsDialogPopped = false;
  ::GameSceneData currentSceneData;
  int InterstitialCount = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  // Content buttons send "OnBack" and "ToggleGlobalVolume".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // --- Static -------------------------------------------------------------------------------------
  // The shell; a bare object "GameManager" carrying a new shell when none exists.
  static GameManager_2* Instance();
  // The shell when one exists, without making one.
  static GameManager_2* Existing();
  // The one entry of a scene change: dropped while a load runs or when the loader refuses the scene;
  // else recorded in the history and handed to the scene loader.
  static void LoadScene(const std::string& sceneName, SceneConfig configData);
  static void ShowBackButton(bool show);
  static void ShowUpDownButtons(bool show);
  static void ShowGlobalVolumeButton(bool show);
  static SceneType CurrentSceneType();
  static void SetCurrentSceneType(SceneType type);
  static const std::vector<std::string>& isBannerAdScene();
  static const std::vector<std::string>& isBannerAdInMiniGame();
  // The earliest time of the next interstitial (run-wide, kept per world).
  static Clock::time_point& nextInterstitialTime();

  // --- Instance -----------------------------------------------------------------------------------
  SceneStack& historyS() { return history_; }
  void SetHistoryS(SceneStack history) { history_ = std::move(history); }
  int HistoryCount() const { return history_.Count(); }
  GameSceneDataAsset* GameSceneData() const { return gameSceneData.Get(); }
  int GlobalVolume() const;
  void SetGlobalVolume(int value);
  int Count() const;
  void SetCount(int value);
  // Counted: every true needs its false before input flows again, so overlapping loads cannot
  // unblock each other.
  void BlockInputs(bool val);
  void UpdateSoundPackPosition();
  void ToggleSoundButton();
  void ToggleGlobalVolume();
  void ShowHUD(bool show);
  void OnBack();
  engine::Routine RequestInterstitialAd(std::function<void()> action);
  void ResetInterstialAdTimer();
  void ShowExitDialog();
  void ChangeBackButtonVisual(engine::Sprite* sprite);
  void ResetBackButtonVisual();
  void UpdateConsent();
  void ChangeStack(const std::string& levelSelectScene);
  void HomeStack();
  // Called by the loader when the scene it was asked for did not load: the history, the scene type
  // and the current scene record go back to what they were before that request.
  void OnSceneLoadFailed(const std::string& sceneName, const SceneConfig& configData);

 private:
  // What a request changed, kept until the next one so that a failed load can be taken back.
  struct PendingLoad {
    std::string sceneName;
    SceneConfig config;
    SceneStack historyBefore;
    SceneType sceneTypeBefore = SceneType::NONE;
    ::GameSceneData sceneDataBefore;
  };
  // LoadScene on this shell; historyBefore is the history to return to should the load fail (the back
  // action has popped its entry by then). False when the request was refused and nothing changed.
  bool RequestLoad(const std::string& sceneName, SceneConfig configData, SceneStack historyBefore);

  // Run-time state:
  SceneStack history_;
  std::optional<PendingLoad> pendingLoad_;
  int inputBlocks_ = 0;
};
