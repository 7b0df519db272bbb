#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/scenes/SceneConfig.h"
#include "game/core/scenes/SceneDelegate.h"

namespace engine {
class Button;
class Camera;
class Collider2D;
class Scene;
class SceneObject;
}
namespace Core::Systems {
class IAudioSystem;
class InteractiveSystem;
}
namespace Core::Systems::Palette {
class CharacterPalette;
}
class SceneTransition;

// The scene loader: carries out every scene change the shell requests, one at a time, behind the
// loading screen. It lives for the whole run on the object of the asset resolver.
class SceneBuilder : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> snowFall;  // a snow emitter, copied every 20 units along the hub's top
  engine::Ref<engine::Camera> cam;  // set again with the snowfall: the hub's camera, else the main one
  engine::Ref<engine::Button> snow_button;  // the snowfall switch: shown in hub scenes, hidden elsewhere
  engine::Ref<engine::SceneObject> LoadingScreenTemplate;  // copied as each load's loading screen

  // Run-time state:
  SceneDelegate sceneDelegate;
  engine::Ref<Core::Systems::Palette::CharacterPalette> characterPalette;
  engine::Ref<Core::Systems::IAudioSystem> iAudioSystem;
  SceneConfig currentConfigData;
  bool play = true;
  engine::Ref<engine::Collider2D> m_Collider;
  engine::Ref<engine::SceneObject> snowfalling;
  int currentMonth = 1;
  engine::Ref<SceneTransition> currGO;
  std::chrono::system_clock::time_point sceneStartTime;

  static SceneBuilder* Instance();
  static void SetInstance(SceneBuilder* loader);

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Starts the load routine unless a load is registered as running or the scene is refused.
  void LoadScene(const std::string& sceneName, SceneConfig configData);
  // False (logged) for a scene the loader refuses to load: one that is not in the build.
  bool Accepts(const std::string& sceneName) const;
  bool IsSceneLoading() const { return loading_; }
  engine::Routine LoadSceneRoutine(std::string sceneId, SceneConfig configData);
  int CurrentMonth() const { return currentMonth; }
  SceneDelegate& GetSceneDelegate() { return sceneDelegate; }
  bool ObjectsLoaded() const { return objectsLoaded_; }
  void SetObjectsLoaded(bool loaded) { objectsLoaded_ = loaded; }
  Core::Systems::InteractiveSystem* GetInteractiveSystem() const;
  // The T of the first root object of the scene, in root order, that carries one; none for no scene.
  template <class T>
  static T* FetchObjectFromScene(engine::Scene* scene);
  void PlayAndStopSnowFall();
  void OnClick_snowfall();
  void Init();

 private:
  // A copy of the loading screen template at the origin, kept across the scene change.
  engine::Ref<SceneTransition> MakeLoadingScreen();
  // The load's interstitial: on the mediation route until it shows, otherwise until it has closed;
  // either wait ends after AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS.
  engine::Routine ShowInterstitial();

  bool loading_ = false;
  bool objectsLoaded_ = false;
  engine::RoutineHandle loadingRoutine_;
};

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

template <class T>
T* SceneBuilder::FetchObjectFromScene(engine::Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (T* found = root->GetComponent<T>()) return found;
  return nullptr;
}
