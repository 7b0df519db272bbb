/*
 * Offers and carries out a wipe of the player's stored data after a version change, and runs a
 * separate one-time erase for localization. OfferResetOnceLoaded waits for the screen's template
 * and shows it if IsReadyToReset agrees; ResetGame then starts EraseRoutine, which wipes the store
 * and notes the time. That time in the preferences holds back later offers.
 */
#include "game/progression/GameUpdateScreen.h"

#include <chrono>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/LocalizedText.h"
#include "game/progression/ScreenManager.h"

using Fablewick::UI::LocalizedText;

bool GameUpdateScreen::IsReadyToReset() {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  const std::string version = world->Device().appVersion;
  // Both reads fall back to the running version, so with neither key stored they are equal and no
  // reset is offered.
  if (world->Prefs().GetString("lastLaunchVersion", version) == world->Prefs().GetString("currentLaunchVersion", version))
    return false;
  // With no earlier erase on record there is no waiting period to respect.
  if (!world->Prefs().HasKey(LAST_ERASED_TIME)) return true;
  // Stored as Unix seconds; an unreadable value counts as the earliest date.
  int64_t erased = 0;
  try {
    erased = std::stoll(world->Prefs().GetString(LAST_ERASED_TIME, "0"));
  } catch (const std::exception&) {
    erased = 0;
  }
  // Fractions of a day count: 129600 seconds give 1.5 days. A time of 0 gives the days since 1970.
  const double days = static_cast<double>(world->LocalClock().UnixSeconds() - erased) / 86400.0;
  return days > daysToResetGame;
}

engine::Routine GameUpdateScreen::OfferResetOnceLoaded() {
  engine::World* world = engine::World::Current();
  if (!world) co_return;
  // Unscaled time keeps the deadline running even when game time is slowed or paused.
  const double deadline = world->UnscaledTime() + TEMPLATE_WAIT_SECONDS;
  while (!ScreenManager::CanLoadScreen("GameUpdate")) {
    if (world->UnscaledTime() >= deadline) {
      world->GetLog().Warning("The GameUpdate screen's template did not load; no reset is offered");
      co_return;
    }
    co_await engine::WaitNextFrame();
  }
  // The readiness check comes first, so the screen is not created when there is nothing to offer.
  if (IsReadyToReset()) ScreenManager::SetScreen(dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate")));
}

void GameUpdateScreen::ResetDataForLocalization() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // The erase is once only, and nothing the player made since may go because one record of it was
  // lost (a damaged preferences file starts empty): each record restores the other.
  const bool remembered = world->Prefs().GetInt(LOCALIZATION_FIXED, 0) == 1;
  const bool marked = StorageManager::ReadBytesNow(LOCALIZATION_MARKER).has_value();
  // Erases only if both records are absent. With just the preference set, the marker is written
  // again; with just the marker, the preference is.
  if (!remembered && !marked) StorageManager::EraseEverything();
  if (!remembered && marked)
    world->GetLog().Warning("The localization erase ran before (the store's marker says so); nothing is erased");
  // Written after the erase, which would otherwise be free to take the marker with it.
  if (!marked) StorageManager::Write(LOCALIZATION_MARKER, "1");
  if (remembered) return;
  world->Prefs().SetInt(LOCALIZATION_FIXED, 1);
  // Saved at once: a run that ended without saving the preferences must not erase again.
  world->Prefs().Save();
}

void GameUpdateScreen::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, popup);
  ENGINE_FIELD(v, resetAnim);
  ENGINE_FIELD(v, resetTitleText);
  ENGINE_FIELD(v, resetDescText);
}

void GameUpdateScreen::Init() {
  if (resetDescText) resetDescText->text = LocalizedText::Get("delete_data", "This will delete all your saved scenes data");
  if (resetTitleText) resetTitleText->text = LocalizedText::Get("reset_game", "Reset Game") + "?";
}

// Each entry starts at the question, with the animation hidden, whatever an earlier reset left
// showing.
void GameUpdateScreen::OnEnter(UIScreen*) {
  if (popup) popup->SetActive(true);
  if (resetAnim) resetAnim->SetActive(false);
}

bool GameUpdateScreen::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "ResetGame") {
    ResetGame();
  } else if (name == "Dismiss") {
    Dismiss();
  } else if (name == "AE_AnimationEnd") {
    GetWorld().GetLog().Info("AE_AnimationEnd");
    animationFinished = true;
  } else {
    return false;
  }
  return true;
}

void GameUpdateScreen::ResetGame() {
  if (popup) popup->SetActive(false);
  StartRoutine(EraseRoutine());
}

engine::Routine GameUpdateScreen::EraseRoutine() {
  animationFinished = false;
  if (resetAnim) resetAnim->SetActive(true);
  StorageManager::EraseEverything();
  // Stored in the preferences as text, the form IsReadyToReset parses.
  GetWorld().Prefs().SetString(LAST_ERASED_TIME, std::to_string(GetWorld().LocalClock().UnixSeconds()));
  // Keeps the screen up for 8 seconds with the animation object active; the data is already gone
  // by then.
  co_await engine::WaitSeconds(8);
  ScreenManager::SetScreen(nullptr);
}

ENGINE_REGISTER_TYPE(GameUpdateScreen, "GameUpdateScreen");
