/*
 * Counts play time in a per-frame routine, waits until the player is idle, then opens the rating
 * screen and acts on the answer. The shell's isRateUsDialogPopped flag stops a second prompt in
 * the same run, while the preference stops prompts after a rating. Once answered, the component
 * destroys its own owner object.
 */
#include "game/services/plugin/LovingTheGame.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace QuilletPlugin::UI::RateUs {

bool LovingTheGame::IsRated() const { return GetWorld().Prefs().GetInt(RATE_THE_APP, 0) == 1; }

void LovingTheGame::SetIsRated(bool rated) {
  GetWorld().Prefs().SetInt(RATE_THE_APP, rated ? 1 : 0);
  GetWorld().Prefs().Save();
}

void LovingTheGame::tryShowDialog() {
  GameManager_2* shell = GameManager_2::Existing();
  if (IsRated() || !shell || shell->isRateUsDialogPopped || shell->Count() <= 0 || tryShowDialogRoutine_) return;
  tryShowDialogRoutine_ = StartRoutine(ShowDialogRoutine());
}

void LovingTheGame::StopTimer() {
  if (!tryShowDialogRoutine_) return;
  StopRoutine(tryShowDialogRoutine_);
  tryShowDialogRoutine_ = {};
  // Counted time survives a stop but is capped: 170 s becomes 150, so with the default 180 s the
  // next start still counts 30 s more.
  time = std::clamp(time, 0.0f, 150.0f);
}

// Without a hub the answer is no, so the routine goes on waiting; a missing input system does not
// block.
bool LovingTheGame::IsCalm() const {
  ::Core::Systems::InteractiveSystem* hub = interactiveSystem.Get();
  if (!hub) return false;
  if (::Core::Systems::IInputSystem* input = hub->iInputSystem(); input && input->noOFTouches() > 0) return false;
  return ScreenManager::CurrentScreen() == nullptr;
}

engine::Routine LovingTheGame::ShowDialogRoutine() {
  while (time < timeToDisplay) {
    time += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
  while (!IsCalm()) co_await engine::WaitNextFrame();
  co_await engine::WaitSeconds(1.5);
  // Clears the handle as the wait is over, so StopTimer no longer stops the routine from here.
  tryShowDialogRoutine_ = {};
  if (GameManager_2* shell = GameManager_2::Existing()) shell->isRateUsDialogPopped = true;
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (!plugin || !plugin->UI()) co_return;
  engine::Ref<LovingTheGame> self(this);
  plugin->UI()->ShowRateUsWithFeedback([self](bool rated) {
    // The answer may come after this component is gone.
    if (!self) return;
    if (rated) self->SetIsRated(true);
    // An answer short of rating lets the next start ask again.
    if (GameManager_2* shell = GameManager_2::Existing(); shell && !rated) shell->SetCount(0);
    self->GetWorld().Destroy(&self->Owner());
  });
}

}  // namespace QuilletPlugin::UI::RateUs

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::RateUs::LovingTheGame, "LovingTheGame");
