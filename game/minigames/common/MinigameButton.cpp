/*
 * Opens the HUD's games tab on a click and lets the HUD's home button close the tabs again.
 * OnStart keeps the HUD and that button; a click looks for the HUD once more if none was found,
 * and does nothing if it is still missing.
 */
#include "game/minigames/common/MinigameButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/progression/HUD.h"
#include "game/services/analytics/AnalyticsManager.h"

void MinigameButton::OnStart() {
  hudCanvas = HUD::Instance();
  if (hudCanvas) CloseButton = hudCanvas->homeButton;
}

void MinigameButton::OnPointerClick(const engine::PointerEvent&) {
  if (!hudCanvas) hudCanvas = HUD::Instance();
  if (!hudCanvas) return;
  hudCanvas->ToggleTabPanels("Games");
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened")
      .Add("scene_id", "MinigameButtonClicked")
      .Send();
  // Added on every click; a second Close finds the tabs closed already.
  if (CloseButton) {
    engine::Ref<MinigameButton> self(this);
    // The handler sits on the HUD's button, so it tests its Ref in case this component is gone.
    CloseButton->onClick.Add([self] {
      if (self) self->Close();
    });
  }
}

void MinigameButton::Close() {
  if (hudCanvas) hudCanvas->ToggleTabPanels("Closed");
}

ENGINE_REGISTER_TYPE(MinigameButton, "MinigameButton");
