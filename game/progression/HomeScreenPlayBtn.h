#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SceneObject;
}

// The home screen: play (with its transition), the sound switch, the settings group and its
// commands (links open behind the parental gate), the cross-promotion strip, the mini-games entry
// and the day's date record.
class HomeScreenPlayBtn : public engine::Component {
 public:
  static constexpr const char* DAILY_REWARD_DATE = "DailyRewardDate";
  static constexpr double PLAY_DELAY_SECONDS = 1.5;

  // Content fields (keys as named):
  std::string sceneName = "PreSelectionScreen";  // the scene play opens; default "PreSelectionScreen"
  engine::Ref<engine::SceneObject> settingsButtons;  // the settings group, with its animator
  engine::Ref<engine::SceneObject> musicOn;  // shown while the global sound is on
  engine::Ref<engine::SceneObject> musicOff;  // shown while it is off
  engine::Ref<engine::Animator> Homescreen_animator;  // plays the play transition; optional
  engine::Ref<engine::SceneObject> content_scroll;  // the cross-promotion strip's content; optional
  engine::Ref<engine::SceneObject> contentCanvas;  // the strip's scroll view, shown once it is filled; optional

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // Content buttons send "StartGame", "ToggleSound", "LoadMiniGameSelectionScene" and
  // "OnButtonClick" with the command text.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void StartGame();
  void ToggleSound();
  void UpdateSoundButtons();
  void LoadMiniGameSelectionScene();
  void OnButtonClick(std::string_view command);
  void ResetTovikWorld();

  // Keeps today's date (yyyy-MM-dd) under "DailyRewardDate" when it is later than the stored one.
  // An older record in the short culture form (month/day/year) is read once and rewritten.
  static void UpdateDailyRewardDate();
  // A stored date: yyyy-MM-dd, or the older month/day/year; none for anything else.
  static std::optional<std::chrono::year_month_day> ParseStoredDate(std::string_view text);

 private:
  engine::Routine PlayRoutine();
  engine::Animator* SettingsAnimator() const;
  void FillCrossPromotionStrip();
  void StopCrossPromotionStrip();

  bool starting_ = false;
};
