/*
 * Checks the volumes of a music player and of the clips in its library, from the opening fade to
 * the muting around an ad. The fixture fills the library while the object is inactive and then
 * activates it; from there Step moves the fade along, and one-shots are read back from the audio
 * system's record of plays. The fade changes the volumes for about two seconds, so a test that
 * depends on them first has to step past it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/core/interaction/IAudioSystem.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/services/ads/AdsHandler.h"
#include "support/TestWorld.h"

namespace {

using Core::Systems::IAudioClip;
using Core::Systems::IAudioSystem;

// A music player with a two-entry library on an object that carries its source.
class SoundLibraryTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The bundle is loaded before Entry looks up its clips by path.
    world().GetContent().LoadBundle("bundles/sound");
    engine::SceneObject* object = world().CreateObject("Music");
    object->SetActive(false);
    source = object->AddComponent<engine::AudioSource>();
    music = object->AddComponent<IAudioSystem>();
    music->library = {Entry("splash", "Sounds/splash"), Entry("honk", "Sounds/honk")};
    object->SetActive(true);
  }
  IAudioClip Entry(const char* key, const char* path) {
    IAudioClip entry;
    entry.key = key;
    entry.clip = world().GetContent().FindAsset<engine::AudioClip>(path);
    return entry;
  }
  engine::AudioSystem& audio() { return world().System<engine::AudioSystem>(); }

  engine::AudioSource* source = nullptr;
  IAudioSystem* music = nullptr;
};

TEST_F(SoundLibraryTest, TheLibraryIsSilentForTwoSecondsWhileTheSourceFadesIn) {
  ASSERT_EQ(music->audioSource.Get(), source);
  Step(2);
  EXPECT_FLOAT_EQ(music->library[0].volume, 0);
  EXPECT_GT(source->volume, 0.2f);
  EXPECT_LT(source->volume, 0.85f);
  // Now 72 frames in, the source has reached its full volume while the library is still silent; 60
  // more frames pass the two-second mark.
  Step(70);
  EXPECT_FLOAT_EQ(source->volume, 0.85f);
  EXPECT_FLOAT_EQ(music->library[1].volume, 0);
  Step(60);
  EXPECT_FLOAT_EQ(music->library[0].volume, 0.85f);
  EXPECT_FLOAT_EQ(music->library[1].volume, 0.85f);
}

TEST_F(SoundLibraryTest, OneShotsPlayByKeyAtTheEntrysVolume) {
  Step(130);
  // Set after the fade, which would otherwise overwrite it. The play is recorded at the product of
  // source and entry volume, 0.85 * 0.4 = 0.34.
  music->library[1].volume = 0.4f;
  music->PlayOneShot("honk");
  music->PlayOneShot("missing");
  music->PlayOneShot(nullptr, 1);
  ASSERT_EQ(audio().Plays().size(), 1u);
  EXPECT_EQ(audio().Plays()[0].clip, "honk");
  EXPECT_NEAR(audio().Plays()[0].volume, 0.85f * 0.4f, 1e-5);
  EXPECT_EQ(music->GetIAudioClip("missing"), nullptr);
  // The result points at the library's own entry, not at a copy, so a change made through it
  // changes the library.
  EXPECT_EQ(music->GetIAudioClip("splash"), &music->library[0]);
}

TEST_F(SoundLibraryTest, AnAdMutesTheMusicAndAWatchedRewardBringsItBack) {
  Step(70);
  engine::SceneObject* hubObject = world().CreateObject("Hub");
  auto* hubSource = hubObject->AddComponent<engine::AudioSource>();
  auto* hub = hubObject->AddComponent<Core::Systems::InteractiveSystem>();
  // Gives the player the hub, whose own source then follows the ad events too.
  music->OnSceneLoaded(hub);

  AdsHandler::AdShowEvent().Invoke();
  EXPECT_FLOAT_EQ(source->volume, 0);
  EXPECT_FLOAT_EQ(hubSource->volume, 0);
  AdsHandler::AdCompletedEvent().Invoke();
  EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_FLOAT_EQ(hubSource->volume, 0.85f);

  // The show event still takes a main player's source from 1 to 0, but the completed event does
  // not raise it again.
  music->isMain = true;
  AdsHandler::AdShowEvent().Invoke();
  AdsHandler::AdCompletedEvent().Invoke();
  EXPECT_FLOAT_EQ(source->volume, 0);  // the main player keeps its volume

  // A disabled player no longer reacts to the ad events, yet direct calls to PlaySound and
  // MuteSound still set its volume.
  music->SetEnabled(false);
  music->PlaySound();
  AdsHandler::AdShowEvent().Invoke();
  EXPECT_FLOAT_EQ(source->volume, 0.85f);
  music->MuteSound();
  EXPECT_FLOAT_EQ(source->volume, 0);
}

}  // namespace
