/*
 * Runs whole scene loads in a test world and checks what each stage leaves behind: the old hub,
 * the loading screen, the new hub, and the analytics, adverts, music and snowfall around them. A
 * typical test sets up its hub or services first, makes the loader, requests a scene and then
 * steps the world until currentConfigData holds the configuration it passed in, which marks the
 * end of that load. Checks placed directly after LoadScene, before any step, cover what the
 * request does at once. The loader is reached through a static instance, so tests that loop over
 * cases restart the world for each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>
#include <vector>

#include "SceneBuilderFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IAudioSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/LoadScene.h"
#include "game/core/scenes/SceneTransition.h"
#include "game/progression/CameraRenderer.h"
#include "game/services/ads/AdsHandler.h"
#include "support/HubWorld.h"

namespace loader_test {
namespace {

using Core::Systems::InteractiveSystem;

// What the loader reported while the old hub left its scene (the hub itself goes with its scene).
struct Leaving {
  // Both flags start out true and the test expects false, so an unload hook that never ran shows
  // up as a failure.
  bool loadedAtStart = true;
  bool loadedAtEnd = true;
};

// Samples the loader's flag on both sides of the base class's unload routine. The hub is destroyed
// with its scene, so the results go into a record that the test owns.
class LeavingHub : public InteractiveSystem {
 public:
  explicit LeavingHub(Leaving* seen) : seen_(seen) {}
  engine::Routine OnSceneUnload() override {
    seen_->loadedAtStart = SceneBuilder::Instance()->ObjectsLoaded();
    // Awaiting the base routine puts the second sample after it has fully finished; without the
    // await both samples would be taken at the start.
    co_await InteractiveSystem::OnSceneUnload();
    seen_->loadedAtEnd = SceneBuilder::Instance()->ObjectsLoaded();
  }

 private:
  // Not owned: it points to a local of the test and must stay valid until the old scene has gone.
  Leaving* seen_;
};

// The collider is added and sized before the hub component, so the hub finds its bounds whenever
// it first looks for them. The record passed in must outlive the hub.
LeavingHub* MakeOldHub(engine::World& world, Leaving* seen) {
  engine::SceneObject* root = world.CreateObject("OldHub");
  root->AddComponent<engine::BoxCollider2D>()->SetSize({60, 20});
  return root->AddComponent<LeavingHub>(seen);
}

// The hub and the music player exist before the loader, and Init has to pick up both. The second
// loader then shows that a duplicate removes itself and leaves the static instances of loader and
// resolver as they were.
TEST_F(SceneBuilderTest, FirstLoaderStaysAndStartsItsResolverADuplicateRemovesItsObject) {
  engine::SceneObject* hubObject = world().CreateObject("Hub");
  auto* hub = hubObject->AddComponent<InteractiveSystem>();
  auto* music = world().CreateObject("Music")->AddComponent<Core::Systems::IAudioSystem>();

  SceneBuilder* first = MakeLoader();
  // Set before Init, because the resolver reads this list on the frame that follows it.
  first->GetComponent<AssetLoader>()->requiredAssetBundles = {"bundles/loader"};
  first->Init();
  EXPECT_EQ(SceneBuilder::Instance(), first);
  EXPECT_EQ(first->GetSceneDelegate().InteractiveSystem(), hub);
  EXPECT_EQ(first->iAudioSystem.Get(), music);
  EXPECT_TRUE(first->Owner().GetScene()->IsPersistent());

  // Held through Ref because a Ref tests false once its target is destroyed; a raw pointer would
  // dangle after the step.
  engine::Ref<SceneBuilder> second = MakeLoader(nullptr, "SecondBuilder");
  engine::Ref<AssetLoader> secondResolver = second->GetComponent<AssetLoader>();
  // This one frame serves two checks: the duplicate is destroyed in it, and the first resolver
  // loads its required bundle.
  Step();
  EXPECT_FALSE(second) << "the duplicate's object is destroyed";
  EXPECT_FALSE(secondResolver);
  EXPECT_EQ(SceneBuilder::Instance(), first);
  EXPECT_EQ(AssetLoader::Instance(), first->GetComponent<AssetLoader>());
  // The resolver's required bundles load one frame after Init.
  bool registered = false;
  for (const auto& [name, b] : AssetLoader::Instance()->loadedAssetBundles) registered |= name == "bundles/loader";
  EXPECT_TRUE(registered);
}

TEST_F(SceneBuilderTest, TheInstanceIsClearedWithItsWorld) {
  MakeLoader();
  ASSERT_NE(SceneBuilder::Instance(), nullptr);
  // Destroys the whole world, loader included. If the static pointer survived this, the next test
  // would start with a dangling instance.
  world_.reset();
  EXPECT_EQ(SceneBuilder::Instance(), nullptr);
}

// Follows one load from request to finish: first the state right after the call, then what the old
// hub saw while leaving, then the new scene, its hub and the analytics event.
TEST_F(SceneBuilderTest, ALoadRunsItsStepsInOrder) {
  Leaving seen;
  LeavingHub* oldHub = MakeOldHub(world(), &seen);
  SceneBuilder* b = MakeLoader();
  ASSERT_EQ(b->GetInteractiveSystem(), oldHub);
  // The handle is kept instead of the scene pointer, since the scene is destroyed during the load
  // and a lookup by handle can then return null.
  const int oldScene = world().ActiveScene()->Handle();

  bool loadedWhenSceneArrived = false;
  // Takes the flag at the moment the scene arrives, which the checks after the load could no
  // longer tell apart from a later change. The locals are captured by reference and live as long
  // as the test body.
  world().SceneLoaded.Add([&](engine::Scene&) { loadedWhenSceneArrived = b->ObjectsLoaded(); });
  SceneConfig config = Config({{"sceneId", "Kitchen"}, {"nextSceneType", "GAME_SCENE"}});
  b->LoadScene("LoaderGame", config);

  // No frame has run yet, so these checks show that LoadScene registers the load, resets both
  // flags and data, and puts up the loading screen within the call itself.
  EXPECT_TRUE(b->IsSceneLoading());
  EXPECT_FALSE(b->ObjectsLoaded());
  EXPECT_EQ(b->currentConfigData, nullptr);
  engine::Ref<SceneTransition> screen = b->currGO;
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->Owner().GetScene()->IsPersistent()) << "the loading screen outlives the old scene";
  engine::Ref<CameraRenderer> backdrop = screen->renderer;
  ASSERT_TRUE(backdrop);

  // A second request while this one is registered is dropped.
  b->LoadScene("LoaderMenu", Config({}));
  // SceneConfig is a shared pointer, so this compares identity: only the very object passed to the
  // first request ends the wait, not another configuration with equal content.
  ASSERT_TRUE(StepUntil([&] { return b->currentConfigData == config; }));

  EXPECT_FALSE(seen.loadedAtStart);
  EXPECT_FALSE(seen.loadedAtEnd);
  EXPECT_TRUE(loadedWhenSceneArrived) << "ObjectsLoaded turns true before the new scene exists";
  EXPECT_TRUE(b->ObjectsLoaded());
  EXPECT_FALSE(b->IsSceneLoading());
  EXPECT_EQ(world().SceneByHandle(oldScene), nullptr);
  ASSERT_EQ(world().ActiveScene()->Name(), "LoaderGame");
  // The second request was dropped, not queued: its scene is not there even after the first load
  // has finished.
  EXPECT_EQ(world().FindScene("LoaderMenu"), nullptr);
  InteractiveSystem* hub = b->GetInteractiveSystem();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->Owner().GetScene(), world().ActiveScene());
  EXPECT_EQ(hub->sceneId, "Kitchen") << "the hub got the configuration";
  EXPECT_FALSE(screen) << "the loading screen is gone";
  EXPECT_FALSE(backdrop) << "and its backdrop camera with it";
  EXPECT_NE(world().FindObjectOfType<engine::Camera>()->GetComponent<engine::AudioListener>(), nullptr);
  EXPECT_TRUE(b->play);

  auto opened = world().System<engine::AnalyticsService>().EventsNamed("Scene_Opened");
  // ASSERT instead of EXPECT, because the following lines index into the list and would read past
  // its end if it were empty.
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(opened[0]->params.size(), 1u);
  EXPECT_EQ(opened[0]->params[0].name, "Time_to_load_in_secs");
  // Checked first because std::get throws when the variant holds another type.
  ASSERT_TRUE(std::holds_alternative<double>(opened[0]->params[0].value));
  EXPECT_GE(std::get<double>(opened[0]->params[0].value), 0.0);
}

// A hub that takes its time saving: three seconds pass on the local clock while it leaves.
class SlowHub : public InteractiveSystem {
 public:
  engine::Routine OnSceneUnload() override {
    // The clock moves before the base routine runs, so the three seconds fall inside the period
    // that the loader measures.
    GetWorld().LocalClock().Advance(std::chrono::seconds(3));
    co_await InteractiveSystem::OnSceneUnload();
  }
};

TEST_F(SceneBuilderTest, TheLoadTimeIsTakenFromTheLocalClock) {
  // With a fixed clock only Advance moves the time, so the result is exactly 3.0 and can be
  // compared without a tolerance. The starting point cancels out, as only the difference is
  // reported.
  world().LocalClock().SetFixed(engine::Clock::TimePoint{} + std::chrono::hours(400000));
  engine::SceneObject* root = world().CreateObject("OldHub");
  root->AddComponent<engine::BoxCollider2D>()->SetSize({60, 20});
  root->AddComponent<SlowHub>();
  SceneBuilder* b = MakeLoader();
  ASSERT_TRUE(Load(b, "LoaderMenu", Config({{"sceneId", "Menu"}})));
  auto opened = world().System<engine::AnalyticsService>().EventsNamed("Scene_Opened");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->params, (std::vector<engine::AnalyticsParam>{{"Time_to_load_in_secs", 3.0}}));
}

TEST_F(SceneBuilderTest, AHubBelowAnotherRootObjectIsNotTaken) {
  SceneBuilder* b = MakeLoader();
  ASSERT_TRUE(Load(b, "LoaderNestedHub", Config({{"sceneId", "Nested"}})));
  // Shows that the scene does contain a hub, so the null result below comes from where the hub
  // sits and not from its absence.
  EXPECT_NE(world().FindObjectOfType<InteractiveSystem>(), nullptr);
  EXPECT_EQ(b->GetInteractiveSystem(), nullptr);
}

// The hall is the scene's hub; the loft beside it at the scene's root is a second part of the room.
TEST_F(SceneBuilderTest, ASecondHubAtTheSceneRootIsAPartThatPlaysWithItsOwnSceneFile) {
  // The loft's file has to exist before the load, because a part reads its saved items while its
  // scene comes up. The name joins the scene id and the object's name: "Parted" and "Loft" give
  // "Parted_Loft".
  const std::filesystem::path storage = world().Files().DataRoot() / "Storage";
  std::filesystem::create_directories(storage);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader runs.
  std::ofstream(storage / "Parted_Loft.json") << R"({"items": [{"guid": "loft-earlier-record"}]})";

  SceneBuilder* b = MakeLoader();
  ASSERT_TRUE(Load(b, "LoaderTwoParts", Config({{"sceneId", "Parted"}, {"playMode", true}})));
  InteractiveSystem* hall = b->GetInteractiveSystem();
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->Name(), "Hall");
  EXPECT_TRUE(hall->IsPlayMode());
  engine::SceneObject* loftObject = world().FindByName("Loft");
  ASSERT_NE(loftObject, nullptr);
  auto* loft = loftObject->GetComponent<InteractiveSystem>();
  EXPECT_EQ(loft->sceneId, "Parted_Loft");
  EXPECT_TRUE(loft->IsPlayMode()) << "a part plays while the scene's hub does";
  EXPECT_TRUE(LogHas("loft-earlier-record")) << "the loft read its own file";
  auto* chest = world().FindByName("Chest")->GetComponent<Core::Entities::IObject>();
  // The chest belongs to the loft and not to the scene's main hub, which decides the file it is
  // saved in below.
  EXPECT_EQ(chest->GetISystem(), loft);

  // Leaving writes both files, each with what stands in its own part.
  ASSERT_TRUE(Load(b, "LoaderMenu", Config({{"sceneId", "Menu"}})));
  // Parsing runs with exceptions turned off, so a missing or broken file yields a discarded value.
  // The contains checks then fail with a readable message instead of the test throwing.
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  };
  const nlohmann::json loftFile = read(storage / "Parted_Loft.json");
  ASSERT_TRUE(loftFile.contains("items")) << loftFile.dump();
  // One item, and it is the chest: the earlier record was replaced by the save, not kept beside
  // it.
  ASSERT_EQ(loftFile["items"].size(), 1u);
  EXPECT_EQ(loftFile["items"][0]["guid"], "loft-chest");
  const nlohmann::json hallFile = read(storage / "Parted.json");
  ASSERT_TRUE(hallFile.contains("items")) << hallFile.dump();
  // The hall still writes an items array when it has nothing to save, and the loft's chest does
  // not leak into it.
  EXPECT_TRUE(hallFile["items"].empty());
}

TEST_F(SceneBuilderTest, TheBannerIsHiddenDuringTheLoadAndShownAfterwardsExceptAtHome) {
  struct Case {
    const char* scene;
    bool bannerAfter;
  };
  for (const Case& c : {Case{"HomeScreen01", false}, Case{"LoaderMenu", true}}) {
    // Each case gets a fresh world, so the advert handler and the loader have to be made again
    // after it.
    Restart();
    auto* ads = Persistent("Ads")->AddComponent<AdsHandler>();
    ads->ShowBannerAd(AdPlacements::Default);
    SceneBuilder* b = MakeLoader();
    b->LoadScene(c.scene, Config({{"sceneId", c.scene}}));
    // Checked before any step: the banner goes away within the LoadScene call, not on a later
    // frame.
    EXPECT_FALSE(ads->IsBannerShown(AdPlacements::Default)) << c.scene;
    ASSERT_TRUE(StepUntil([&] { return b->currentConfigData != nullptr; })) << c.scene;
    EXPECT_EQ(ads->IsBannerShown(AdPlacements::Default), c.bannerAfter) << c.scene;
  }
}

// Each case loads the same scene file and varies only the sceneId in the configuration, so it is
// the id that decides whether the lookup runs.
TEST_F(SceneBuilderTest, FloorButtonsLookUpOnlyScenesThatAreNoMenus) {
  struct Case {
    const char* sceneId;
    bool lookedUp;
  };
  for (const Case& c : {Case{"HomeScreen01", false}, Case{"Level Selection Scene", false},
                        Case{"PreSelectionScreen", false}, Case{"MiniGameSelectionScreen", false},
                        Case{"Kitchen", true}}) {
    Restart();
    auto* floors = Persistent("Floors")->AddComponent<::LoadScene>();
    SceneBuilder* b = MakeLoader();
    ASSERT_TRUE(Load(b, "LoaderMenu", Config({{"sceneId", c.sceneId}}))) << c.sceneId;
    // The lookup places the panel's heights from the screen (1080 high).
    EXPECT_EQ(floors->startY != 33, c.lookedUp) << c.sceneId;
  }
}

TEST_F(SceneBuilderTest, MusicIsSilentInGameScenesAndPlaysElsewhereEveryFrame) {
  engine::SceneObject* musicObject = Persistent("Music");
  auto* source = musicObject->AddComponent<engine::AudioSource>();
  auto* music = musicObject->AddComponent<Core::Systems::IAudioSystem>();
  SceneBuilder* b = MakeLoader();
  ASSERT_EQ(b->iAudioSystem.Get(), music);
  // Without this wait the fade-in would still be changing the volume and could hide what the
  // loader's choice of music does.
  world().StepSeconds(1.5);  // the player's own fade-in is over

  ASSERT_TRUE(Load(b, "LoaderGame", Config({{"sceneId", "Kitchen"}, {"nextSceneType", "GAME_SCENE"}})));
  // The volume is disturbed by hand after the load has ended. That it is back at the expected
  // value one frame later shows that it is set every frame, not just once per load.
  source->volume = 0.5f;
  Step();
  EXPECT_EQ(source->volume, 0.0f);

  ASSERT_TRUE(Load(b, "LoaderMenu", Config({{"nextSceneType", "SCENE_SELECTION"}})));
  source->volume = 0.5f;
  Step();
  EXPECT_FLOAT_EQ(source->volume, Core::Systems::IAudioSystem::MusicVolume);
}

// A load stops being registered before it has finished, so two can run at once. By then currGO
// names the newer screen, which means each load has to remember its own screen for the clean-up.
TEST_F(SceneBuilderTest, OverlappingLoadsEachRemoveOnlyTheirOwnLoadingScreen) {
  SceneBuilder* b = MakeLoader();
  SceneConfig first = Config({{"sceneId", "One"}});
  b->LoadScene("LoaderMenu", first);
  engine::Ref<SceneTransition> firstScreen = b->currGO;
  // Once the first load is no longer registered, the next one may start while it still runs.
  ASSERT_TRUE(StepUntil([&] { return !b->IsSceneLoading(); }));
  ASSERT_EQ(b->currentConfigData, nullptr) << "the first load has not finished yet";
  SceneConfig second = Config({{"sceneId", "Two"}});
  b->LoadScene("LoaderGame", second);
  engine::Ref<SceneTransition> secondScreen = b->currGO;
  ASSERT_NE(firstScreen.Get(), secondScreen.Get());

  // The loads finish in the order they were requested, and each one publishes its own
  // configuration as it ends.
  ASSERT_TRUE(StepUntil([&] { return b->currentConfigData == first; }));
  EXPECT_FALSE(firstScreen);
  EXPECT_TRUE(secondScreen) << "the first load leaves the newer loading screen alone";
  ASSERT_TRUE(StepUntil([&] { return b->currentConfigData == second; }));
  EXPECT_FALSE(secondScreen);
  EXPECT_EQ(world().ActiveScene()->Name(), "LoaderGame");
}

// The scene name is checked inside the call, so no loading screen appears and nothing is
// registered. The step afterwards shows that no delayed work replaces the old scene either.
TEST_F(SceneBuilderTest, AnUnknownSceneIsRefusedAndTheOldSceneStays) {
  SceneBuilder* b = MakeLoader();
  engine::Scene* old = world().ActiveScene();
  b->LoadScene("NoSuchScene", Config({}));
  EXPECT_FALSE(b->IsSceneLoading());
  EXPECT_EQ(b->currGO.Get(), nullptr);
  EXPECT_TRUE(LogHas("Scene 'NoSuchScene' is not in the build; the load is dropped"));
  Step();
  EXPECT_EQ(world().ActiveScene(), old);
}

TEST_F(SceneBuilderTest, LoadingScreensWithoutAnAnimationFinishAtOnce) {
  // The cast gives both list entries the type const char*; a bare nullptr has its own type and the
  // list could not be deduced.
  for (const char* screen : {"Templates/StillLoadingScreen", static_cast<const char*>(nullptr)}) {
    Restart();
    SceneBuilder* b = MakeLoader(screen);
    SceneConfig config = Config({});
    b->LoadScene("LoaderMenu", config);
    // The message swaps a null template name for a text, because streaming a null character
    // pointer is undefined behaviour.
    ASSERT_TRUE(StepUntil([&] { return b->currentConfigData == config; }, 30)) << (screen ? screen : "no template");
    EXPECT_EQ(world().FindByName("StillLoadingScreen"), nullptr);
  }
  // Stands after the loop, so it reads the log of the last round, the one without a template.
  EXPECT_TRUE(LogHas("SceneBuilder has no loading screen template"));
}

TEST_F(SceneBuilderTest, TheLoadingScreenWaitsForItsAnimationEvents) {
  auto* templ = bundle->Load<engine::SceneObject>("Templates/LoadingScreen");
  auto* screen = world().Instantiate(*templ->GetComponent<SceneTransition>());
  bool entered = false;
  // The routine gets its pointers as parameters, which are copied into the coroutine's frame.
  // Captures would live in the lambda object, a temporary that is gone when this statement ends
  // while the routine is still waiting.
  screen->StartRoutine([](SceneTransition* s, bool* done) -> engine::Routine {
    co_await s->OnEnter();
    *done = true;
  }(screen, &entered));
  // Five frames are shorter than the enter animation, so a routine that finished by now would not
  // have waited for the animation's event.
  Step(5);
  EXPECT_FALSE(entered) << "the enter animation lasts 0.25 s";
  EXPECT_FALSE(screen->enterFinished);
  ASSERT_TRUE(StepUntil([&] { return entered; }, 60));
  EXPECT_TRUE(screen->enterFinished);
}

TEST_F(SceneBuilderTest, TheBackdropCameraSurvivesAndShowsOneRandomBackdrop) {
  auto* templ = bundle->Load<engine::SceneObject>("Templates/LoadingCamera");
  auto* camera = world().Instantiate(*templ->GetComponent<CameraRenderer>());
  EXPECT_TRUE(camera->Owner().GetScene()->IsPersistent());
  // Exactly one backdrop may hang below the camera. Which of the two it is stays random, so the
  // name check accepts both.
  ASSERT_EQ(camera->Owner().ChildCount(), 1);
  engine::SceneObject* shown = camera->Owner().Child(0);
  EXPECT_TRUE(shown->Name() == "BackdropA" || shown->Name() == "BackdropB") << shown->Name();
  EXPECT_EQ(shown->transform().LocalPosition(), (engine::Vec3{0, 0, 15}));
}

TEST_F(SceneBuilderTest, SnowfallSpreadsEmittersOverTheHubAndToggles) {
  engine::SceneObject* root = &hub_test::MakeHubObject(world())->Owner();
  // Moved away from the origin so that the expected positions hold only if the emitters follow the
  // hub and not the world's centre.
  root->transform().SetPosition({5, 2, 0});
  SceneBuilder* b = MakeLoader();
  b->snowFall = bundle->Load<engine::SceneObject>("Templates/Snowflakes");
  engine::SceneObject* buttonObject = world().CreateObject("SnowButton");
  auto* button = buttonObject->AddComponent<engine::Button>();
  auto* image = buttonObject->AddComponent<engine::Image>();
  button->targetGraphic = image;
  // Starts hidden, so finding it active later proves that starting the snowfall switched it on.
  buttonObject->SetActive(false);
  b->snow_button = button;

  b->PlayAndStopSnowFall();
  engine::SceneObject* snow = b->snowfalling.Get();
  ASSERT_NE(snow, nullptr);
  EXPECT_TRUE(buttonObject->ActiveSelf());
  // Width 60: round(60 / 20) = 3, so emitters 0 to 3, 20 apart from the left edge + 10.
  ASSERT_EQ(snow->ChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    engine::Vec3 p = snow->Child(i)->transform().Position();
    // The hub's left edge is 5 - 30 = -25, so the emitters stand at x = -15, 5, 25 and 45. The
    // last one lies beyond the right edge at 35, because the loop runs up to and including the
    // rounded count.
    EXPECT_NEAR(p.x, 5 - 30 + 10 + 20 * i, 1e-4);
    EXPECT_NEAR(p.y, 2 + 10, 1e-4);
    EXPECT_NEAR(p.z, -50 + 10, 1e-4);
  }

  b->OnClick_snowfall();
  EXPECT_FALSE(snow->ActiveSelf());
  EXPECT_FALSE(b->play);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  // The same emitter object becomes active again, so the toggle hides and shows the snow instead
  // of creating it anew. The button's alpha follows it between 0.5 and 1.
  b->OnClick_snowfall();
  EXPECT_TRUE(snow->ActiveSelf());
  EXPECT_TRUE(b->play);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

}  // namespace
}  // namespace loader_test
