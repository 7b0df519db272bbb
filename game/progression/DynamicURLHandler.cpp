/*
 * Answers button messages by opening a numbered store link or by loading the home scene. Links go
 * through the plugin's gate; the scene load runs as a routine on this component, which must
 * therefore outlive the scene it started in and then removes itself.
 */
#include "game/progression/DynamicURLHandler.h"

#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

void DynamicURLHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, loadingScreen);
  ENGINE_FIELD(v, urlList);
}

void DynamicURLHandler::OnCreate() {
  if (loadingScreen) loadingScreen->SetActive(false);
  GetWorld().SetTargetFrameRate(60);
}

bool DynamicURLHandler::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "OpenURL") {
    OpenURL(arg.integer);
  } else if (name == "LoadHomeScene") {
    LoadHomeScene();
  } else {
    return false;
  }
  return true;
}

void DynamicURLHandler::OpenURL(int n) {
  // Numbers start at 1: with three links, 3 reads index 2, while 0 and 4 are refused.
  if (n < 1 || n > static_cast<int>(urlList.size())) {
    GetWorld().GetLog().Warningf("There is no link number {}; nothing opens", n);
    return;
  }
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(urlList[n - 1].gp_url);
}

void DynamicURLHandler::LoadHomeScene() { StartRoutine(LoadHome()); }

engine::Routine DynamicURLHandler::LoadHome() {
  std::shared_ptr<engine::AsyncOperation> load = GetWorld().LoadSceneAsync(HOME_BUILD_INDEX, engine::LoadMode::Single);
  // A Single load removes the old scene's objects; keeping the root lets this routine survive to
  // clean up after the load.
  GetWorld().DontDestroyOnLoad(Owner().Root());
  if (loadingScreen) loadingScreen->SetActive(true);
  // Named, not a temporary of the co_await: the condition owns its share of the load.
  std::function<bool()> done = [load] { return load->IsDone(); };
  co_await engine::WaitUntil(done);
  if (loadingScreen) GetWorld().Destroy(loadingScreen.Get());
  // The root was exempted from scene unloading, so it has to be destroyed by hand.
  GetWorld().Destroy(Owner().Root());
}

ENGINE_REGISTER_TYPE(DynamicURLHandler, "DynamicURLHandler");
