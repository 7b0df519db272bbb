/*
 * Back clears the current screen through ScreenManager, while OnExit destroys the screen's own
 * object.
 */
#include "game/progression/UIScreen.h"

#include "engine/core/World.h"
#include "game/progression/ScreenManager.h"

void UIScreen::OnExit(UIScreen*) { GetWorld().Destroy(&Owner()); }

bool UIScreen::OnBack() {
  ScreenManager::SetScreen(nullptr);
  return true;
}
