#include "game/core/scenes/SceneBuilder.h"

#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/interaction/IAudioSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/LoadScene.h"
#include "game/core/scenes/SceneTransition.h"
#include "game/core/storage/AssetLoader.h"
#include "game/minigames/common/MiniGame.h"
#include "game/palette/CharacterPalette.h"
#include "game/progression/HUD.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"

ENGINE_REGISTER_TYPE(SceneBuilder, "SceneBuilder");

namespace {

using Core::Systems::IAudioSystem;
using Core::Systems::InteractiveSystem;

// Menus have no location of floors.
constexpr std::array<std::string_view, 4> kMenuSceneIds = {"Level Selection Scene", "HomeScreen01", "PreSelectionScreen",
                                                           "MiniGameSelectionScreen"};

bool IsMenuSceneId(std::string_view id) {
  for (std::string_view menu : kMenuSceneIds)
    if (menu == id) return true;
  return false;
}

// The month (1 to 12) of the local date.
int MonthOf(engine::Clock& clock) {
  const std::time_t t = std::chrono::system_clock::to_time_t(clock.Now());
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_mon + 1;
}

// Music is silent in game scenes and plays elsewhere.
void ApplyMusicRule(IAudioSystem& audio, const nlohmann::ordered_json& config) {
  if (FW_JSONHelper::GetNextSceneType(config) == SceneType::GAME_SCENE)
    audio.MuteSound();
  else
    audio.PlaySound();
}

}  // namespace

SceneBuilder* SceneBuilder::Instance() { return engine::ServiceSlot<SceneBuilder>::Get(); }

void SceneBuilder::SetInstance(SceneBuilder* loader) { engine::ServiceSlot<SceneBuilder>::Set(loader); }

void SceneBuilder::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, snowFall);
  ENGINE_FIELD(v, cam);
  ENGINE_FIELD(v, snow_button);
  ENGINE_FIELD(v, LoadingScreenTemplate);
}

void SceneBuilder::OnCreate() {
  engine::World& world = GetWorld();
  if (InteractiveSystem* hub = world.FindObjectOfType<InteractiveSystem>())
    sceneDelegate.SetInteractiveSystem(hub);
  else
    sceneDelegate.SetMiniGameManager(world.FindObjectOfType<MiniGame>());
  iAudioSystem = world.FindObjectOfType<IAudioSystem>();
  if (SceneBuilder* existing = Instance(); existing && existing != this) {
    world.Destroy(&Owner());
    return;
  }
  SetInstance(this);
  Init();
  world.DontDestroyOnLoad(&Owner());
}

void SceneBuilder::OnFrame() {
  IAudioSystem* audio = iAudioSystem.Get();
  if (currentConfigData && audio) ApplyMusicRule(*audio, *currentConfigData);
}

void SceneBuilder::OnDestroy() {
  if (Instance() == this) engine::ServiceSlot<SceneBuilder>::Clear();
}

bool SceneBuilder::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "PlayAndStopSnowFall") {
    PlayAndStopSnowFall();
    return true;
  }
  if (name == "OnClick_snowfall") {
    OnClick_snowfall();
    return true;
  }
  return false;
}

void SceneBuilder::Init() {
  if (AssetLoader* resolver = GetComponent<AssetLoader>())
    resolver->Init();
  else
    GetWorld().GetLog().Warningf("SceneBuilder '{}' has no AssetLoader beside it", Name());
}

bool SceneBuilder::Accepts(const std::string& sceneName) const {
  engine::World& world = GetWorld();
  if (world.IsSceneInBuild(sceneName)) return true;
  world.GetLog().Errorf("Scene '{}' is not in the build; the load is dropped", sceneName);
  return false;
}

void SceneBuilder::LoadScene(const std::string& sceneName, SceneConfig configData) {
  if (loading_) return;
  // Refused before anything changes: the old scene stays as it is.
  if (!Accepts(sceneName)) return;
  loading_ = true;
  loadingRoutine_ = StartRoutine(LoadSceneRoutine(sceneName, std::move(configData)));
  if (!loadingRoutine_) loading_ = false;
}

Core::Systems::InteractiveSystem* SceneBuilder::GetInteractiveSystem() const { return sceneDelegate.InteractiveSystem(); }

engine::Routine SceneBuilder::LoadSceneRoutine(std::string sceneId, SceneConfig configData) {
  engine::World& world = GetWorld();
  if (!configData) configData = NewSceneConfig();

  // Input stays blocked until this load's very end; the shell counts overlapping blocks.
  objectsLoaded_ = false;
  if (GameManager_2* shell = GameManager_2::Existing()) shell->BlockInputs(true);
  if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  currentMonth = MonthOf(world.LocalClock());
  currentConfigData.reset();

  // The rate prompt counts play time only in game scenes.
  if (FW_JSONHelper::GetNextSceneType(*configData) != SceneType::GAME_SCENE)
    if (QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance())
      if (QuilletPlugin::UI::RateUs::LovingTheGame* prompt = plugin->LovingTheGame()) prompt->StopTimer();

  GameManager_2::ShowUpDownButtons(false);

  // Cover the view. This load owns its loading screen to the end, even when a newer load has
  // replaced currGO by then.
  engine::Ref<SceneTransition> screen = MakeLoadingScreen();
  currGO = screen;
  if (SceneTransition* s = screen.Get()) co_await engine::WaitFor(s->StartRoutine(s->OnEnter()));

  // The old hub saves and lets go of its entities.
  sceneStartTime = world.LocalClock().Now();
  const int oldScene = world.ActiveScene() ? world.ActiveScene()->Handle() : 0;
  co_await sceneDelegate.OnSceneUnload();
  objectsLoaded_ = true;
  if (HUD* hud = HUD::Instance()) hud->OnSceneUnload();

  // The new scene beside the old one, then the old one goes.
  std::shared_ptr<engine::AsyncOperation> load = world.LoadSceneAsync(sceneId, engine::LoadMode::Additive);
  co_await engine::WaitFor(load);
  if (load->Failed()) {
    world.GetLog().Errorf("Scene '{}' failed to load; the previous scene stays", sceneId);
    if (GameManager_2* shell = GameManager_2::Existing()) shell->OnSceneLoadFailed(sceneId, configData);
  } else if (engine::Scene* old = world.SceneByHandle(oldScene)) {
    co_await engine::WaitFor(world.UnloadSceneAsync(old));
  }

  if (IAudioSystem* audio = iAudioSystem.Get()) ApplyMusicRule(*audio, *configData);

  // Only a hub at the root of the scene counts.
  engine::Scene* scene = world.FindScene(sceneId);
  if (scene) world.SetActiveScene(scene);
  sceneDelegate.SetInteractiveSystem(FetchObjectFromScene<InteractiveSystem>(scene));

  // Menus have no floors to look up.
  const std::string configSceneId = FW_JSONHelper::GetSceneIDName(*configData).value_or("");
  if (!IsMenuSceneId(configSceneId))
    if (::LoadScene* floors = ::LoadScene::Instance())
      floors->OnSceneLoad(FW_JSONHelper::GetWorldName(*configData), configSceneId);

  co_await sceneDelegate.OnSceneLoaded(configData);
  if (HUD* hud = HUD::Instance()) hud->OnSceneLoaded(sceneDelegate, configData);
  // From here on the shell may request the next load, which then overlaps the rest of this one.
  loading_ = false;
  loadingRoutine_ = {};

  if (GameManager_2* shell = GameManager_2::Existing()) shell->UpdateSoundPackPosition();
  const std::chrono::duration<double> loadTime = world.LocalClock().Now() - sceneStartTime;
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened")
      .Add("Time_to_load_in_secs", loadTime.count())
      .Send();

  // The flag is used once: it is gone from the configuration (and so from the history) afterwards.
  if (auto flag = configData->find("showInterstitial");
      flag != configData->end() && flag->is_boolean() && flag->get<bool>()) {
    co_await ShowInterstitial();
    if (GameManager_2* shell = GameManager_2::Existing()) shell->ResetInterstialAdTimer();
    configData->erase("showInterstitial");
  }

  // Uncover the view and remove this load's own loading screen.
  if (SceneTransition* s = screen.Get()) {
    co_await engine::WaitFor(s->StartRoutine(s->OnExit()));
    if (SceneTransition* left = screen.Get()) world.Destroy(&left->Owner());
  }

  // An asset is freed when its last holder lets go, so there is no sweep of unused assets to wait
  // for; one frame stands in for it.
  co_await engine::WaitNextFrame();

  // The scene needs an ear.
  if (engine::Camera* camera = world.FindObjectOfType<engine::Camera>())
    if (!camera->GetComponent<engine::AudioListener>()) camera->Owner().AddComponent<engine::AudioListener>();

  play = true;
  currentConfigData = configData;
  if (world.ActiveSceneName() != "HomeScreen01")
    if (AdsHandler* ads = AdsHandler::Instance()) ads->ShowBannerAd(AdPlacements::Default);
  if (GameManager_2* shell = GameManager_2::Existing()) shell->BlockInputs(false);
}

engine::Routine SceneBuilder::ShowInterstitial() {
  AdsHandler* ads = AdsHandler::Instance();
  if (!ads) co_return;
  engine::World& world = GetWorld();
  // A silent ad service must not keep the load, and the blocked input, waiting for ever.
  const double deadline = world.UnscaledTime() + AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS;
  auto expired = [w = &world, deadline] { return w->UnscaledTime() >= deadline; };
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (plugin && plugin->isCountryRussia) {
    // The mediation route waits only for the ad to appear, not for it to close.
    if (!ads->ShowInterstitialAd_IronSource()) co_return;
    co_await engine::WaitUntil([expired] {
      IronSourceAdViewer* viewer = IronSourceAdViewer::instance();
      return !viewer || viewer->interstitialAdLoadState == AdLoadState::Showing || expired();
    });
  } else {
    InterstitialAdViewer* shownViewer = nullptr;
    if (!ads->ShowInterstitialAd(AdPlacements::Default, shownViewer)) co_return;
    // The handle lives in this routine's frame; the wait reads it through a pointer, since g++ 12 may
    // destroy a co_await operand's captured copies twice.
    engine::Ref<InterstitialAdViewer> viewer(shownViewer);
    co_await engine::WaitWhile([shown = &viewer, expired] {
      return *shown && (*shown)->adLoadState == AdLoadState::Showing && !expired();
    });
  }
  if (expired()) world.GetLog().Warning("The interstitial ad did not change its state in time; the load goes on");
}

engine::Ref<SceneTransition> SceneBuilder::MakeLoadingScreen() {
  engine::SceneObject* templ = LoadingScreenTemplate.Get();
  if (!templ) {
    GetWorld().GetLog().Warning("SceneBuilder has no loading screen template");
    return {};
  }
  engine::SceneObject* copy =
      GetWorld().Instantiate(*templ, nullptr, engine::Vec3{0, 0, 0}, engine::Quat::Identity());
  // The loading screen covers the scene change, so it must outlive the old scene.
  GetWorld().DontDestroyOnLoad(copy);
  return copy->GetComponent<SceneTransition>();
}

void SceneBuilder::PlayAndStopSnowFall() {
  engine::World& world = GetWorld();
  InteractiveSystem* hub = sceneDelegate.InteractiveSystem();
  if (hub) {
    m_Collider = hub->GetComponent<engine::Collider2D>();
    engine::SceneObject* parent = world.CreateObject("snowfalling");
    cam = hub->Camera.Get();
    if (engine::Collider2D* area = m_Collider.Get()) {
      const engine::Bounds2D bounds = area->Bounds();
      const engine::Vec2 c = bounds.Center();
      const engine::Vec2 e = bounds.Extents();
      // Halves round to even, as the emitters were laid out.
      const int count = static_cast<int>(std::nearbyint((2 * e.x) / 20));
      const float z = cam ? cam->transform().Position().z + 10 : 10;
      const engine::Quat flipped = engine::Quat::Euler(180, 0, 0);
      for (int i = 0; i <= count; ++i)
        if (engine::SceneObject* emitter = snowFall.Get())
          world.Instantiate(*emitter, parent, engine::Vec3{c.x - e.x + 10 + 20.0f * i, c.y + e.y, z}, flipped);
    } else {
      world.GetLog().Warningf("The hub '{}' has no collider to spread the snowfall over", hub->Name());
    }
    if (engine::Button* button = snow_button.Get()) button->Owner().SetActive(true);
  } else {
    if (engine::Button* button = snow_button.Get()) button->Owner().SetActive(false);
    cam = engine::Camera::Main(world);
  }
  snowfalling = world.FindByName("snowfalling");
}

void SceneBuilder::OnClick_snowfall() {
  engine::SceneObject* snow = snowfalling.Get();
  if (!snow) return;
  play = !play;
  snow->SetActive(play);
  engine::Button* button = snow_button.Get();
  if (!button) return;
  engine::Graphic* image = button->targetGraphic.Get();
  if (!image) image = button->GetComponent<engine::Graphic>();
  if (image) image->color = engine::Color{1, 1, 1, play ? 1.0f : 0.5f};
}
