#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progression/UIScreen.h"

namespace engine {
class SceneObject;
class Text;
}

// The "GameUpdate" screen: offers to erase the saved scenes when the app was updated and the last
// erase is long ago, and runs the erase.
class GameUpdateScreen : public UIScreen {
 public:
  static constexpr int daysToResetGame = 60;
  static constexpr const char* LAST_ERASED_TIME = "LAST_ERASED_TIME";
  static constexpr const char* LOCALIZATION_FIXED = "isLocalizationIssueFixed";
  // The store's own record that the localization erase ran; in a sub-folder, so that no erase of
  // the store's top-level files removes it.
  static constexpr const char* LOCALIZATION_MARKER = "Markers/isLocalizationIssueFixed";

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> popup;  // the question panel
  engine::Ref<engine::SceneObject> resetAnim;  // the erase animation, shown while the erase runs
  engine::Ref<engine::Text> resetTitleText;  // "Reset Game?", localized
  engine::Ref<engine::Text> resetDescText;  // what the reset deletes, localized

  // Run-time state:
  bool animationFinished = false;  // the erase animation told its end

  // True on the first launch after a version change when no erase happened in the last 60 days.
  static bool IsReadyToReset();
  // Run at start-up on the shell: once the screen's template has loaded (at most
  // TEMPLATE_WAIT_SECONDS, unscaled), opens the screen when IsReadyToReset.
  static engine::Routine OfferResetOnceLoaded();
  static constexpr double TEMPLATE_WAIT_SECONDS = 30;
  // Erases the writable store's top-level files once per install (the localization fix). That it
  // ran is kept twice, in the preferences and by a marker file in the store: either one skips it.
  static void ResetDataForLocalization();

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void UIUpdate() override {}
  void OnEnter(UIScreen* previous) override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void ResetGame();
  void Dismiss() { OnBack(); }

 private:
  engine::Routine EraseRoutine();
};
