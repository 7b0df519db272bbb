/*
 * Runs one coroutine from OnStart that sleeps, looks the scene name up in the build list and hands
 * it, with a fresh config naming the same scene, to GameManager_2.
 */
#include "game/progression/SplashScreenLegacy.h"

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"

void SplashScreenLegacy::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, loadingDelay); }

void SplashScreenLegacy::OnStart() { StartRoutine(LoadHome()); }

engine::Routine SplashScreenLegacy::LoadHome() {
  co_await engine::WaitSeconds(loadingDelay);
  const std::string* home = GetWorld().GetContent().SceneNameAt(1);
  // Indexes start at 0, so 1 is the second scene; a shorter list gives null, and the routine ends
  // without asking for a load.
  if (!home) {
    GetWorld().GetLog().Error("The build list has no second scene to open after the first one");
    co_return;
  }
  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetSceneIDName(*config, *home);
  GameManager_2::LoadScene(*home, config);
}

ENGINE_REGISTER_TYPE(SplashScreenLegacy, "SplashScreenLegacy");
