/*
 * Runs the shipped game's start from the splash onwards under varied conditions. Each road loads
 * the first scene, alters the splash and its video before time moves on, steps twenty seconds and
 * then reads the log, the dialogs and the active scene. A missing expansion file must stop the
 * start at a dialog, while trouble with the video must not stop it. Two further tests look at the
 * intro's picture on the screen and at an expansion path that leads out of the content folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/services/OutsideServices.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/progression/SplashScreen.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace {

// The shipped game's start, from the splash to the home screen, with the consent outcome, the
// intro video and the expansion file each varied. Off line consent settles while the first scene
// loads, so the video and file are varied only on the roads that ask the consent service.
enum class Video { Plays, Missing, Broken, NotAVideo };
// The two missing values prepare the splash in the same way and differ in the dialog button
// pressed at the end.
enum class Expansion { Present, NotLookedFor, MissingDownload, MissingExit };

struct StartRoad {
  // Becomes part of the test's name in gtest, so it must be unique and hold no spaces.
  const char* name;
  bool online;  // consent settles with ads on line, without them off line
  Video video;
  Expansion expansion;
};

class ProgressStartTest : public ::testing::TestWithParam<StartRoad> {};

TEST_P(ProgressStartTest, TheSplashWaitsForConsentPlaysTheIntroAndChecksTheExpansionFile) {
  const StartRoad& road = GetParam();
  auto world = shipped_pack::Start();
  // Has to come before the first scene loads, because off line that load already settles consent.
  world->System<engine::OutsideServices>().Configure(
      road.online ? nlohmann::json{{"network", {{"online", true}}}, {"consent", {{"status", "obtained"}}}}
                  : nlohmann::json{{"network", {{"online", false}}}});
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  engine::SceneObject* splashObject = world->FindByName("Splash");
  ASSERT_NE(splashObject, nullptr);
  SplashScreen* splash = splashObject->GetComponent<SplashScreen>();
  engine::VideoPlayer* video = splashObject->GetComponent<engine::VideoPlayer>();
  ASSERT_NE(splash, nullptr);
  ASSERT_NE(video, nullptr);
  // The splash exists only once the scene is loaded, and it must meet these changes before it
  // starts the video, so they are made here, ahead of any stepping. The three video faults differ:
  // no clip at all, a clip told to fail, and a clip whose file is a sound.
  if (road.video == Video::Missing) video->clip = {};
  if (road.video == Video::Broken && video->clip) video->clip->fails = true;
  if (road.video == Video::NotAVideo && video->clip) video->clip->file = "sounds/pop.wav";
  if (road.expansion == Expansion::NotLookedFor) {
    // The absent file gives the flag something to prove: if the splash still looked for it, the
    // download dialog would appear and the road would fail.
    splash->onlyAPK = true;
    splash->expansionFile = "Expansion/absent.obb";
  }
  if (road.expansion == Expansion::MissingDownload || road.expansion == Expansion::MissingExit)
    splash->expansionFile = "Expansion/absent.obb";
  // Consent may have settled during the load, before the callback below was added, so the flag
  // starts from the present state. Starting from false would report an off line video as too
  // early.
  bool consentSettled = AdsHandler::Instance() && AdsHandler::Instance()->ConsentPhaseEnded();
  bool videoStartedBeforeConsent = false;
  AdsHandler::OnConsentStatusSet().Add([&] { consentSettled = true; });
  // The order is noted at the moment the video starts. After twenty seconds both events are past
  // and the final state couldn't show which came first.
  video->Started.Add([&](engine::VideoPlayer&) { videoStartedBeforeConsent = !consentSettled; });

  // Long enough for consent, the intro of about 1.5 seconds and the loading of the home screen.
  world->StepSeconds(20);

  EXPECT_FALSE(videoStartedBeforeConsent);
  EXPECT_TRUE(AdsHandler::Instance() && AdsHandler::Instance()->ConsentPhaseEnded());
  EXPECT_EQ(AdsHandler::Instance()->AdsStarted(), road.online);
  // Each of the video faults must leave this line in the log, and the checks further down then
  // hold the road to the same end as one with a working video.
  if (road.video != Video::Plays) {
    EXPECT_TRUE(world->GetLog().Contains("the start goes on without it")) << "the missing video is logged";
  }
  const auto& dialogs = QuilletPlugin::Core::PluginManager::Instance()->UI()->Dialogs();
  // Counts the offers instead of looking for one, so a dialog shown twice fails as well.
  auto downloadOffers = std::count_if(dialogs.begin(), dialogs.end(), [](const auto& d) {
    return d.title == SplashScreen::DIALOG_TITLE && d.message == SplashScreen::DIALOG_MESSAGE;
  });
  const bool missing = road.expansion == Expansion::MissingDownload || road.expansion == Expansion::MissingExit;
  EXPECT_EQ(downloadOffers, missing ? 1 : 0);
  // NotLookedFor belongs here although its file is absent, since the splash was told not to check.
  if (!missing) {
    EXPECT_EQ(world->ActiveSceneName(), "HomeScreen01");
    EXPECT_TRUE(world->GetLog().Contains("Loading Intro Video"));
    EXPECT_EQ(world->FindByName("Splash"), nullptr) << "the splash goes once the home screen is loaded";
    EXPECT_FALSE(world->QuitRequested());
    return;
  }
  EXPECT_TRUE(world->GetLog().Contains("OBB is missing"));
  EXPECT_NE(world->ActiveSceneName(), "HomeScreen01") << "nothing opens while the data files are missing";
  ASSERT_EQ(dialogs.back().buttons, (std::vector<std::string>{"Download", "Exit"}));
  // Buttons are answered by their position in the list just checked, 0 for Download and 1 for
  // Exit. Two frames later only the Exit road may have asked to quit.
  QuilletPlugin::Core::PluginManager::Instance()->UI()->AnswerDialog(road.expansion == Expansion::MissingExit ? 1 : 0);
  world->StepFrames(2);
  EXPECT_EQ(world->QuitRequested(), road.expansion == Expansion::MissingExit);
  if (road.expansion == Expansion::MissingDownload) {
    EXPECT_TRUE(world->GetLog().Contains("Downloading the expansion file \"Expansion/absent.obb\""));
  }
}

// Each row but the last differs from the first in one setting, so a failing name points to its
// cause. The last combines a missing video with a missing file, to show that the dialog still
// comes when there is no intro to play.
INSTANTIATE_TEST_SUITE_P(
    Roads, ProgressStartTest,
    ::testing::Values(StartRoad{"OnlineWithAds", true, Video::Plays, Expansion::Present},
                      StartRoad{"OfflineWithoutAds", false, Video::Plays, Expansion::Present},
                      StartRoad{"NoIntroVideo", true, Video::Missing, Expansion::Present},
                      StartRoad{"IntroVideoThatCannotOpen", true, Video::Broken, Expansion::Present},
                      StartRoad{"IntroVideoFileThatIsNoVideo", true, Video::NotAVideo, Expansion::Present},
                      StartRoad{"AllDataInThePackage", true, Video::Plays, Expansion::NotLookedFor},
                      StartRoad{"MissingDataThenDownload", true, Video::Plays, Expansion::MissingDownload},
                      StartRoad{"MissingDataThenExit", true, Video::Missing, Expansion::MissingExit}),
    [](const ::testing::TestParamInfo<StartRoad>& info) { return std::string(info.param.name); });

// The intro's pictures show on the splash as it plays: the sky of its drawing fills the screen's top.
TEST(ProgressStartIntro, TheIntroShowsOnTheScreenWhileItPlays) {
  auto world = shipped_pack::Start();
  world->System<engine::OutsideServices>().Configure({{"network", {{"online", false}}}});
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  engine::VideoPlayer* video = world->FindByName("Splash")->GetComponent<engine::VideoPlayer>();
  ASSERT_NE(video, nullptr);
  // Waits for playback itself, since consent and loading come first and take a varying number of
  // frames. The limit of 600 frames ends the loop if the video never starts, and the ASSERT then
  // reports it.
  for (int i = 0; i < 600 && !video->IsPlaying(); ++i) world->StepFrames(1);
  ASSERT_TRUE(video->IsPlaying());
  EXPECT_NEAR(video->Length(), 1.5, 0.05);
  // Half a second lies well inside the clip's 1.5 seconds, so a picture of the intro should be up
  // when the screen is read.
  world->StepSeconds(0.5);
  const engine::Texture& screen = world->System<engine::RenderSystem>().Screen();
  // Rows count from the bottom, so Height() - 4 is the fourth row from the top, taken at the
  // middle column.
  const engine::Color32 sky = screen.GetPixel32(screen.Width() / 2, screen.Height() - 4);
  // Video compression and scaling shift colours a little, so each channel may be off by 12: for
  // red, 0x8F is 143 and values from 131 to 155 pass.
  EXPECT_NEAR(sky.r, 0x8F, 12);
  EXPECT_NEAR(sky.g, 0xD3, 12);
  EXPECT_NEAR(sky.b, 0xFF, 12);
  EXPECT_FALSE(world->GetLog().Contains("the start goes on without it"));
}

// A path out of the content folder is never looked at: it counts as missing and is logged.
TEST(ProgressStartPaths, AnExpansionPathLeavingTheContentFolderCountsAsMissing) {
  auto world = shipped_pack::Start();
  world->System<engine::OutsideServices>().Configure({{"network", {{"online", false}}}});
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  SplashScreen* splash = world->FindByName("Splash")->GetComponent<SplashScreen>();
  // Replaced before any time is stepped, so the splash's check meets this path and not the shipped
  // one.
  splash->expansionFile = "../build.json";
  world->StepSeconds(5);
  // Both lines are needed: the first shows that the path was refused for where it leads, the
  // second that the refusal is then handled like an absent file.
  EXPECT_TRUE(world->GetLog().Contains("leaves the content folder"));
  EXPECT_TRUE(world->GetLog().Contains("OBB is missing"));
}

}  // namespace
