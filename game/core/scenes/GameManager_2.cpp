/*
 * Runs the app shell around one scene history. LoadScene and OnBack both end in RequestLoad, which
 * snapshots the old state, updates the history and hands the scene to the loader;
 * OnSceneLoadFailed puts the snapshot back. OnCreate registers the shell in a service slot, and
 * the static methods reach it from there, while the scene type and the interstitial time live in a
 * per-world system. OnStart must follow OnCreate, since it starts the timer and the ad bridge only
 * for the registered shell. OnFrame then polls the back key and refreshes the back button.
 */
#include "game/core/scenes/GameManager_2.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/LoadScene.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/GameSceneDataAsset.h"
#include "game/progression/GameUpdateScreen.h"
#include "game/progression/HUD.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/InterstitialAdViewer.h"
#include "game/services/ads/IronSourceAdViewer.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"

namespace {

// Seeds the history in OnCreate, and is the scene in which a back with nothing left to pop leads
// to the exit dialog.
constexpr const char* kHomeScene = "HomeScreen01";

// The shell's run-wide values, kept per world so that every world starts afresh.
class ShellState : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  SceneType currentSceneType = SceneType::NONE;
  GameManager_2::Clock::time_point nextInterstitialTime{};
};

// Null while no world is current, so callers need a fallback value.
ShellState* State() {
  engine::World* world = engine::World::Current();
  return world ? &world->System<ShellState>() : nullptr;
}

// Interstitial times are set and compared through this one clock, so both sides of a comparison
// follow the world's local time.
GameManager_2::Clock::time_point Now() {
  engine::World* world = engine::World::Current();
  return world ? world->LocalClock().Now() : GameManager_2::Clock::now();
}

QuilletPlugin::UI::UIManager* PluginUI() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  return plugin ? plugin->UI() : nullptr;
}

// Gives the default text when the plugin or its localization is absent, so dialogs still have
// labels.
std::string Localized(const std::string& key, const std::string& def) {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  return plugin && plugin->Localization() ? plugin->Localization()->GetText(key, def) : def;
}

// Having no loader counts as not loading, so requests and the back action still go through.
bool IsSceneLoading() {
  SceneBuilder* loader = SceneBuilder::Instance();
  return loader && loader->IsSceneLoading();
}

}  // namespace

void GameManager_2::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, backButton);
  ENGINE_FIELD(v, GlobalVolumeButtonON);
  ENGINE_FIELD(v, GlobalVolumeButtonOFF);
  ENGINE_FIELD(v, HUD);
  ENGINE_FIELD(v, gameSceneData);
  ENGINE_FIELD(v, SoundPack);
  ENGINE_FIELD(v, updatedRecttransform);
  ENGINE_FIELD(v, initialRectTransform);
  ENGINE_FIELD(v, interstitialInterval);
  ENGINE_FIELD(v, screenManager);
  ENGINE_FIELD(v, pluginManager);
  ENGINE_FIELD(v, inputBlocker);
  ENGINE_FIELD(v, ironsource);
}

void GameManager_2::OnCreate() {
  engine::World& world = GetWorld();
  world.SetTargetFrameRate(60);
  world.Device().sleepTimeoutSeconds = 60;
  // A second shell removes its own object before it registers, counts a launch or touches the
  // plugin, so the first one keeps its state.
  if (GameManager_2* existing = Existing(); existing && existing != this) {
    world.Destroy(&Owner());
    return;
  }
  // Must come before the ShowBackButton call below, which finds the shell through this slot and
  // does nothing while it is empty.
  engine::ServiceSlot<GameManager_2>::Set(this);
  world.DontDestroyOnLoad(Owner().Root());

  QuilletPlugin::Core::PluginManager::Init(pluginManager.Get(), this, GetComponent<QuilletPlugin::PluginResources>());
  // The counter stops at its largest value rather than wrapping to a negative count.
  SetCount(Count() < std::numeric_limits<int>::max() ? Count() + 1 : Count());
  history_ = SceneStack();
  // The history starts with one entry, so a count of 1 means there is nothing to go back to.
  history_.Push(kHomeScene, nullptr);
  rectTransform = SoundPack ? SoundPack->GetComponent<engine::RectTransform>() : nullptr;
  // Remembered before anything moves the panel; UpdateSoundPackPosition returns to it when the
  // history is down to one entry.
  if (rectTransform) initialRectTransfor2 = rectTransform->anchoredPosition;
  world.GetLog().Infof("instance.historyS.Count: {0}", history_.Count());
  ShowBackButton(HistoryCount() > 1);
  currentSceneData = ::GameSceneData{};
  engine::AudioListener::SetVolume(GlobalVolume() != 0 ? 1.0f : 0.0f);
  ToggleSoundButton();
  inputBlocks_ = 0;
  if (inputBlocker) inputBlocker->SetActive(false);
  if (screenManager) screenManager->Init(Owner().GetComponentInChildren<engine::Canvas>(true));
  StorageManager::RemoveStaleTemporaryFiles();
  GameUpdateScreen::ResetDataForLocalization();
  if (!QuilletPlugin::UI::ConsentDemo::ConsentDialog::IsConsentAgreed())
    if (QuilletPlugin::UI::UIManager* ui = PluginUI()) ui->showConsentDialog(nullptr);
}

void GameManager_2::OnStart() {
  // The same test guards OnFrame: a shell that lost its place in OnCreate must not restart the
  // timer or copy a second bridge.
  if (Existing() != this) return;
  engine::World& world = GetWorld();
  // The first interstitial therefore also waits a full interval after the start.
  ResetInterstialAdTimer();
  if (ironsource) {
    // The mediation bridge serves the whole run, like the shell.
    if (engine::SceneObject* bridge = world.Instantiate(*ironsource)) world.DontDestroyOnLoad(bridge);
  }
  StartRoutine(GameUpdateScreen::OfferResetOnceLoaded());
  SetCurrentSceneType(SceneType::NONE);
  if (backButton)
    if (auto* image = backButton->GetComponent<engine::Image>()) defaultBackSprite = image->sprite.Get();
  if (HUD) HUD->Init();
  ShowHUD(true);
}

void GameManager_2::OnFrame() {
  if (Existing() != this) return;
  if (GetWorld().System<engine::Input>().BackKeyDown()) OnBack();
  if (screenManager) screenManager->UIUpdate();
  // Decided anew each frame, so a ShowBackButton call made elsewhere holds only until the next
  // one. An open UI screen shows the button even with a single history entry.
  ShowBackButton(!IsSceneLoading() && (HistoryCount() >= 2 || ScreenManager::CurrentScreen() != nullptr));
}

void GameManager_2::OnDestroy() {
  // Without the test, a destroyed duplicate would unregister the live shell.
  if (Existing() == this) engine::ServiceSlot<GameManager_2>::Clear();
}

bool GameManager_2::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "OnBack") {
    OnBack();
  } else if (name == "ToggleGlobalVolume") {
    ToggleGlobalVolume();
  } else if (name == "UpdateConsent") {
    UpdateConsent();
  } else {
    return false;
  }
  return true;
}

// Returns null when there is no world. A shell made here has no content fields filled in, which is
// why the methods test those references before use.
GameManager_2* GameManager_2::Instance() {
  if (GameManager_2* shell = Existing()) return shell;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::SceneObject* object = world->CreateObject("GameManager");
  object->AddComponent<GameManager_2>();
  return Existing();
}

GameManager_2* GameManager_2::Existing() { return engine::ServiceSlot<GameManager_2>::Get(); }

void GameManager_2::LoadScene(const std::string& sceneName, SceneConfig configData) {
  if (IsSceneLoading()) return;
  GameManager_2* shell = Instance();
  if (!shell) return;
  // The history is copied as it stands now, before RequestLoad pushes the new scene.
  shell->RequestLoad(sceneName, std::move(configData), shell->history_);
}

bool GameManager_2::RequestLoad(const std::string& sceneName, SceneConfig configData, SceneStack historyBefore) {
  SceneBuilder* loader = SceneBuilder::Instance();
  // Refused before anything changes: the history never names a scene the loader would not open.
  if (loader && !loader->Accepts(sceneName)) return false;
  if (!configData) configData = NewSceneConfig();
  // Taken before the scene record, history and scene type change below, so it holds the values a
  // failed load returns to.
  pendingLoad_ = PendingLoad{sceneName, configData, std::move(historyBefore), CurrentSceneType(), currentSceneData};
  // A configuration without a scene id leaves the current scene record as it was.
  if (std::optional<std::string> id = FW_JSONHelper::GetSceneIDName(*configData)) {
    currentSceneData.sceneID = *id;
    currentSceneData.sceneName = sceneName;
  }
  // A scene already on top is not pushed again. With Home, A, B, a back pops B and requests A; A
  // is on top, so the history stays Home, A.
  if (history_.Peek().first != sceneName) history_.Push(sceneName, configData);
  const SceneType next = FW_JSONHelper::GetNextSceneType(*configData);
  GetWorld().GetLog().Infof("Next scene type: {}", SceneTypeName(next));
  if (loader)
    loader->LoadScene(sceneName, configData);
  else
    GetWorld().GetLog().Warning("No scene loader: " + sceneName + " is not loaded");
  SetCurrentSceneType(next);
  return true;
}

void GameManager_2::OnSceneLoadFailed(const std::string& sceneName, const SceneConfig& configData) {
  // Name and configuration must both match the latest request, so a late report about an earlier
  // one cannot roll back a newer change.
  if (!pendingLoad_ || pendingLoad_->sceneName != sceneName || pendingLoad_->config != configData) return;
  history_ = std::move(pendingLoad_->historyBefore);
  currentSceneData = pendingLoad_->sceneDataBefore;
  SetCurrentSceneType(pendingLoad_->sceneTypeBefore);
  // Cleared so that a repeated report finds nothing to undo.
  pendingLoad_.reset();
  GetWorld().GetLog().Warningf("'{}' did not load: the scene history is back to {} entries", sceneName,
                               history_.Count());
}

void GameManager_2::ShowBackButton(bool show) {
  GameManager_2* shell = Existing();
  if (shell && shell->backButton) shell->backButton->Owner().SetActive(show);
}

void GameManager_2::ShowUpDownButtons(bool show) {
  // The leading :: is needed because inside this class LoadScene means the static method, not the
  // global type.
  if (::LoadScene* floors = ::LoadScene::Instance()) floors->ShowButton(show);
}

void GameManager_2::ShowGlobalVolumeButton(bool show) {
  GameManager_2* shell = Existing();
  if (shell && shell->SoundPack) shell->SoundPack->SetActive(show);
}

SceneType GameManager_2::CurrentSceneType() {
  ShellState* state = State();
  return state ? state->currentSceneType : SceneType::NONE;
}

void GameManager_2::SetCurrentSceneType(SceneType type) {
  if (ShellState* state = State()) state->currentSceneType = type;
}

const std::vector<std::string>& GameManager_2::isBannerAdScene() {
  static const std::vector<std::string> scenes = {
      "CatHouse",     "PetSchool", "PetHomeFirstFloor",     "Halloween_Revamp", "PetClinic_GF", "PetClinic",
      "Cat Birthday", "Cat Beach", "Cat Garden",            "PetDayCare",       "PetShow",      "PetSafari",
      "Level Selection Scene",     "TwoLeggedCC",           "PreSelectionScreen", "MiniGameSelectionScreen"};
  return scenes;
}

// Returns the list itself, not a yes or no. OnBack looks up the active scene's exact name in it to
// decide whether to hide the banner.
const std::vector<std::string>& GameManager_2::isBannerAdInMiniGame() {
  static const std::vector<std::string> scenes = {"Whack-A-Mole", "FindFood", "CrazyWheel",
                                                  "BallDrop",     "CatRun",   "CatJump"};
  return scenes;
}

// Hands out a reference because ResetInterstialAdTimer assigns through it; without a world it
// refers to a static value, so it stays valid.
GameManager_2::Clock::time_point& GameManager_2::nextInterstitialTime() {
  static Clock::time_point outsideWorld{};
  ShellState* state = State();
  return state ? state->nextInterstitialTime : outsideWorld;
}

int GameManager_2::GlobalVolume() const { return GetWorld().Prefs().GetInt(GLOBAL_VOLUME_KEY, 1); }

// Stores the value and places the panel only; the listener volume, the button swap and the save to
// disk are done by ToggleGlobalVolume.
void GameManager_2::SetGlobalVolume(int value) {
  GetWorld().Prefs().SetInt(GLOBAL_VOLUME_KEY, value);
  UpdateSoundPackPosition();
}

// With nothing stored the count reads 5, so the first OnCreate writes 6.
int GameManager_2::Count() const { return GetWorld().Prefs().GetInt(COUNT, 5); }

void GameManager_2::SetCount(int value) {
  GetWorld().Prefs().SetInt(COUNT, value);
  GetWorld().Prefs().Save();
}

// Two trues and one false leave a count of 1 and input still blocked. A surplus false stops at 0,
// so the next true still blocks.
void GameManager_2::BlockInputs(bool val) {
  if (val)
    ++inputBlocks_;
  else if (inputBlocks_ > 0)
    --inputBlocks_;
  if (inputBlocker) inputBlocker->SetActive(inputBlocks_ > 0);
}

// Both anchors sit at (1, 1), so the position is an offset from that corner of the parent: (-102,
// -92) while there is a scene to go back to, otherwise the saved one.
void GameManager_2::UpdateSoundPackPosition() {
  engine::RectTransform* rect = rectTransform.Get();
  if (!rect) return;
  rect->anchorMin = engine::Vec2{1, 1};
  rect->anchorMax = engine::Vec2{1, 1};
  rect->anchoredPosition = HistoryCount() > 1 ? engine::Vec2{-102, -92} : initialRectTransfor2;
}

void GameManager_2::ToggleSoundButton() {
  const bool on = GlobalVolume() != 0;
  if (GlobalVolumeButtonON) GlobalVolumeButtonON->Owner().SetActive(on);
  if (GlobalVolumeButtonOFF) GlobalVolumeButtonOFF->Owner().SetActive(!on);
}

void GameManager_2::ToggleGlobalVolume() {
  // Any nonzero value counts as on and toggles to 0; 0 toggles to 1.
  SetGlobalVolume(GlobalVolume() == 0 ? 1 : 0);
  engine::AudioListener::SetVolume(GlobalVolume() != 0 ? 1.0f : 0.0f);
  ToggleSoundButton();
  GetWorld().Prefs().Save();
}

void GameManager_2::ShowHUD(bool show) {
  if (HUD) HUD->Owner().SetActive(show);
}

// Offers the back to the UI screens, then to the scene's interactive system, then to the history;
// the first to take it ends the call.
void GameManager_2::OnBack() {
  engine::World& world = GetWorld();
  // Counted before anyone can consume the back, so backs that only close a UI screen in a game
  // scene count too.
  if (CurrentSceneType() == SceneType::GAME_SCENE) ++InterstitialCount;
  if (ScreenManager::OnBack()) return;
  // A load request made now would be dropped by the loader: popping the history for it would leave
  // the history without the scene being loaded. While a load runs only UI screens take the back.
  if (IsSceneLoading()) return;
  const std::string activeScene = world.ActiveSceneName();
  const auto& miniGames = isBannerAdInMiniGame();
  if (std::find(miniGames.begin(), miniGames.end(), activeScene) != miniGames.end())
    if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  if (auto* hub = world.FindObjectOfType<Core::Systems::InteractiveSystem>(); hub && hub->OnBackButton()) return;

  if (history_.Count() > 1) {
    // Copied before the pop, so a refused or failed load brings back the entry of the scene still
    // shown.
    SceneStack before = history_;
    history_.Pop();
    auto [name, config] = history_.Peek();
    if (!config) {
      // The history keeps the very object handed to the loader, so the flag stays in it.
      config = NewSceneConfig();
      // The name and configuration are copies of the top entry, so the entry is replaced to get
      // the new configuration into the history.
      history_.Pop();
      history_.Push(name, config);
    }
    (*config)["showInterstitial"] = Now() > nextInterstitialTime();
    // A refused load leaves the scene shown, so its entry stays too.
    if (!RequestLoad(name, config, before)) history_ = std::move(before);
  } else if (activeScene == kHomeScene) {
    // The callback may run many frames later, after the ad wait, so it checks that the shell still
    // exists.
    engine::Ref<GameManager_2> self(this);
    StartRoutine(RequestInterstitialAd([self] {
      if (self) self->ShowExitDialog();
    }));
  }
  // Reached only when nothing above returned early, and needs at least three counted backs from
  // game scenes.
  if (InterstitialCount > 2) {
    QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
    if (plugin && plugin->LovingTheGame()) plugin->LovingTheGame()->tryShowDialog();
  }
  // Only picks the rectangle; it moves when UpdateSoundPackPosition next runs.
  rectTransform = HistoryCount() > 1 ? updatedRecttransform : initialRectTransform;
}

// The action runs at the end whether or not an ad was due, ready or shown, so callers can hang
// their next step on it.
engine::Routine GameManager_2::RequestInterstitialAd(std::function<void()> action) {
  AdsHandler* ads = AdsHandler::Instance();
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  // Every wait on an ad's state is bounded, so a silent ad service cannot hold the game here.
  const double deadline = GetWorld().UnscaledTime() + AdsHandler::AD_STATE_WAIT_LIMIT_SECONDS;
  engine::World* world = &GetWorld();
  auto timedOut = [world, deadline] { return world->UnscaledTime() >= deadline; };
  if (plugin && plugin->isCountryRussia) {
    if (ads && Now() > nextInterstitialTime() && ads->IsInterstitialAdReady(AdPlacements::Default)) {
      ads->ShowInterstitialAd_IronSource();
      ResetInterstialAdTimer();
      // Frame by frame rather than through a predicate: nothing with a destructor is made inside
      // the awaited expression.
      while (!timedOut() && IronSourceAdViewer::instance() &&
             IronSourceAdViewer::instance()->interstitialAdLoadState != AdLoadState::Showing)
        co_await engine::WaitNextFrame();
    }
  } else {
    InterstitialAdViewer* shown = nullptr;
    // The time test comes first, so no ad is requested before the interval has passed, and the
    // timer restarts only when one was shown.
    if (ads && Now() > nextInterstitialTime() && ads->ShowInterstitialAd(AdPlacements::Default, shown)) {
      ResetInterstialAdTimer();
      // Held as a Ref so that the loop ends if the viewer is destroyed while waiting.
      engine::Ref<InterstitialAdViewer> viewer(shown);
      while (!timedOut() && viewer && viewer->adLoadState == AdLoadState::Showing) co_await engine::WaitNextFrame();
    }
  }
  if (action) action();
}

void GameManager_2::ResetInterstialAdTimer() {
  // With the default of 120, a reset at 10:00:00 allows the next ad just after 10:02:00, as
  // callers test for strictly later.
  nextInterstitialTime() = Now() + std::chrono::seconds(interstitialInterval);
}

void GameManager_2::ShowExitDialog() {
  QuilletPlugin::UI::UIManager* ui = PluginUI();
  if (!ui) return;
  ui->showDialog("Tovik", Localized("exit_message", "Do you want to exit?"),
                 {Localized("yes", "Yes"), Localized("no", "No")}, [](int answer) {
                   // Answers are indexes into the labels above, so 0 is "Yes"; reordering the
                   // labels would change which one quits.
                   if (answer != 0) return;
                   if (engine::World* world = engine::World::Current()) world->RequestQuit();
                 });
}

void GameManager_2::ChangeBackButtonVisual(engine::Sprite* sprite) {
  if (!backButton) return;
  if (auto* image = backButton->GetComponent<engine::Image>()) image->sprite = sprite;
}

// Relies on OnStart having saved the button's sprite.
void GameManager_2::ResetBackButtonVisual() { ChangeBackButtonVisual(defaultBackSprite.Get()); }

// Opens the dialog even when consent was already given, unlike the check in OnCreate.
void GameManager_2::UpdateConsent() {
  if (QuilletPlugin::UI::UIManager* ui = PluginUI()) ui->showConsentDialog(nullptr);
}

// Rewrites the history without loading anything: a back from the level selection then leads to the
// preselection scene, and the next one home. The null configurations are filled in by OnBack.
void GameManager_2::ChangeStack(const std::string& levelSelectScene) {
  const GameSceneDataAsset defaults;
  // Refers to the local defaults when no catalogue is set, so those must live until the last push.
  const GameSceneDataAsset& catalogue = gameSceneData ? *gameSceneData : defaults;
  history_ = SceneStack();
  history_.Push(catalogue.homeSceneName, nullptr);
  history_.Push(catalogue.preselectionSceneName, nullptr);
  history_.Push(levelSelectScene, nullptr);
}

// Leaves one entry, so the next back has nothing to pop.
void GameManager_2::HomeStack() {
  const GameSceneDataAsset defaults;
  history_ = SceneStack();
  history_.Push(gameSceneData ? gameSceneData->homeSceneName : defaults.homeSceneName, nullptr);
}

ENGINE_REGISTER_TYPE(GameManager_2, "GameManager_2");
