/*
 * Opens the HUD's games tab when a scene object is tapped and hooks the home button to close the
 * tabs. OnTap repeats Init while no HUD is known, so one that appears late still supplies both
 * references.
 */
#include "game/minigames/common/MinigameButton_Selection.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/progression/HUD.h"

void MinigameButton_Selection::Init() {
  hudCanvas = HUD::Instance();
  if (hudCanvas) CloseButton = hudCanvas->homeButton;
}

bool MinigameButton_Selection::OnTap(engine::Vec2, int) {
  if (!hudCanvas) Init();
  // The result is true with or without a HUD.
  if (!hudCanvas) return true;
  hudCanvas->ToggleTabPanels("Games");
  // Added on every tap; a second Close finds the tabs closed already.
  if (CloseButton) {
    engine::Ref<MinigameButton_Selection> self(this);
    CloseButton->onClick.Add([self] {
      if (self) self->Close();
    });
  }
  return true;
}

void MinigameButton_Selection::Close() {
  if (hudCanvas) hudCanvas->ToggleTabPanels("Closed");
}

ENGINE_REGISTER_TYPE(MinigameButton_Selection, "MinigameButton_Selection");
