/*
 * Drives a sound player through a stepped world and checks which sources play, at what volume, and
 * when requests are dropped. Each test starts inside the silence that Init begins, so tests that
 * need sound first step past it. A clip also has to be fetched by its key before it can be played
 * by id. Results are read from two places: the audio system's record of plays, which keeps plays
 * that were cut later, and the live state of the pooled sources and the loop source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/storage/AssetLoader.h"
#include "support/TestWorld.h"

namespace {

using Core::Systems::SoundManager;

// A sound player whose clips ("splash" and "honk" 3 s, "engine" 2 s, "pip" 0.1 s) come from the
// asset resolver's sound catalogue.
class SoundManagerTest : public testing_support::WorldTest {
 protected:
  // The loader gets its bundle, its Init and one frame before the sound player exists, because
  // clips are resolved through it. The player's Init comes last, so the silence has only just
  // begun when a test body starts.
  void SetUp() override {
    WorldTest::SetUp();
    auto* loader = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/sound"};
    loader->Init();
    Step();
    sound = world().CreateObject("AudioSystem")->AddComponent<SoundManager>();
    sound->Init();
  }

  // Past the silence that follows Init.
  void WaitForSound() { Step(160); }

  // Gives one name per play in starting order, so a source that is reused appears again.
  std::vector<std::string> PlayedSources() {
    std::vector<std::string> names;
    for (const auto& play : audio().Plays()) names.push_back(play.source);
    return names;
  }
  engine::AudioSystem& audio() { return world().System<engine::AudioSystem>(); }

  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, InitMakesFiveOneShotSourcesAndTheLoopSource) {
  for (int i = 0; i < SoundManager::poolCapacity; ++i) {
    engine::AudioSource* source = sound->_players[i].Get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Owner().Name(), "AudioSource_" + std::to_string(i));
    EXPECT_EQ(source->transform().LocalPosition(), (engine::Vec3{0, 0, -50}));
  }
  ASSERT_NE(sound->loopSource.Get(), nullptr);
  EXPECT_EQ(sound->loopSource->Owner().Name(), "AudioSoruce_Loop");
  EXPECT_EQ(sound->Owner().Children().size(), 6u);

  sound->Init();  // a second Init finds the same sources
  EXPECT_EQ(sound->Owner().Children().size(), 6u);
}

// The rotation steps forward before it plays: the first one-shot lands on source 1, the next four
// on 2, 3, 4 and 0, and the sixth on 1 again.
TEST_F(SoundManagerTest, OneShotsRotateOverTheFiveSourcesAndTheSixthCutsTheFirst) {
  WaitForSound();
  // These calls also fetch the clips; without them the one-shots below would play nothing.
  ASSERT_EQ(sound->GetAudioKey("splash", ""), "splash");
  ASSERT_EQ(sound->GetAudioKey("pip", ""), "pip");
  sound->PlayOneShot("splash", 0.5f);
  for (int i = 0; i < 5; ++i) sound->PlayOneShot("pip", 1);
  EXPECT_EQ(PlayedSources(), (std::vector<std::string>{"AudioSource_1", "AudioSource_2", "AudioSource_3",
                                                       "AudioSource_4", "AudioSource_0", "AudioSource_1"}));
  EXPECT_FLOAT_EQ(audio().Plays().front().volume, 0.5f);
  // The current player is the source used last, not the one due next.
  EXPECT_EQ(sound->player(), sound->_players[1].Get());
  // At 60 frames a second this is 0.5 s, enough for the 0.1 s clips to end but not for the 3 s
  // one.
  Step(30);
  // The 3 s splash would still sound had the sixth one-shot not stopped its source.
  EXPECT_FALSE(sound->_players[1]->IsPlaying());
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundManagerTest, AnIdNeverFetchedOrNamingNoClipPlaysNothing) {
  WaitForSound();
  sound->PlayOneShot("honk", 1);  // a clip exists, but nobody asked for it
  sound->PlayOneShot("", 1);
  // The first key has no clip, so the fallback is fetched and its key returned. That fetch is what
  // lets "honk" play at the end of the test.
  EXPECT_EQ(sound->GetAudioKey("nothing", "honk"), "honk");
  EXPECT_EQ(sound->GetAudioKey("nothing", "none either"), "");
  EXPECT_EQ(sound->GetAudioClip("nothing", "pip"), sound->GetAudioClip("pip"));
  EXPECT_EQ(sound->GetAudioClip(""), nullptr);
  // Falling back earlier did not tie the fallback's clip to this id, so it still plays nothing.
  sound->PlayOneShot("nothing", 1);
  EXPECT_TRUE(audio().Plays().empty());
  sound->PlayOneShot("honk", 1);
  EXPECT_EQ(audio().CountPlays("honk"), 1);
}

TEST_F(SoundManagerTest, AllSoundIsOffForTheFirstTwoAndAHalfSeconds) {
  // Both clips are fetched first, so only the silence can be the reason that nothing plays.
  sound->GetAudioKey("engine", "");
  sound->GetAudioKey("pip", "");
  sound->PlayOneShot("pip", 1);
  sound->PlayInLoop("engine", 1);
  Step(60);
  EXPECT_TRUE(sound->audioDisabled);
  EXPECT_FLOAT_EQ(sound->_players[0]->volume, 0);
  EXPECT_FALSE(sound->IsPlaying());
  // With the 60 frames above this makes 160, past the 150 that 2.5 s takes at 60 frames a second.
  Step(100);
  // Dropped, not delayed.
  EXPECT_TRUE(audio().Plays().empty());
  EXPECT_FALSE(sound->audioDisabled);
  sound->PlayInLoop("engine", 0.7f);
  EXPECT_TRUE(sound->loopSource->IsPlaying());
  EXPECT_TRUE(sound->loopSource->loop);
  EXPECT_FLOAT_EQ(sound->loopSource->volume, 0.7f);
  sound->StopInLoopSound();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundManagerTest, MutingSilencesEverySourceAndGivesBackFullVolume) {
  WaitForSound();
  sound->GetAudioKey("splash", "");
  sound->PlayOneShot("splash", 0.3f);
  // The routine mutes as soon as it is started, before any frame, so the volumes can be checked
  // without a step.
  sound->StartRoutine(sound->DisableSoundFor(1));
  for (auto& source : sound->_players) EXPECT_FLOAT_EQ(source->volume, 0);
  EXPECT_FLOAT_EQ(sound->loopSource->volume, 0);
  sound->PlayOneShot("splash", 1);
  EXPECT_EQ(audio().CountPlays("splash"), 1);
  Step(70);
  EXPECT_FALSE(sound->audioDisabled);
  // Volume returns to 1, not to the 0.3 that the one-shot was played with.
  for (auto& source : sound->_players) EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_FLOAT_EQ(sound->loopSource->volume, 1);
  sound->Stop();
  EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SoundManagerTest, AOneShotStopsAloneAndOnlyWhileItsSourceStillPlaysIt) {
  WaitForSound();
  ASSERT_EQ(sound->GetAudioKey("splash", ""), "splash");
  ASSERT_EQ(sound->GetAudioKey("engine", ""), "engine");
  sound->PlayInLoop("engine", 1);
  SoundManager::OneShot first = sound->PlayOneShot("splash", 1);
  SoundManager::OneShot second = sound->PlayOneShot("splash", 1);
  ASSERT_TRUE(first);
  sound->StopOneShot(first);
  EXPECT_FALSE(sound->_players[first.source]->IsPlaying());
  EXPECT_TRUE(sound->_players[second.source]->IsPlaying()) << "the other one-shot plays on";
  EXPECT_TRUE(sound->loopSource->IsPlaying()) << "the loop plays on";

  // Five more one-shots bring the rotation back to the second's source, which now plays another.
  for (int i = 0; i < SoundManager::poolCapacity; ++i) sound->PlayOneShot("splash", 1);
  sound->StopOneShot(second);
  EXPECT_TRUE(sound->_players[second.source]->IsPlaying()) << "a stale one-shot stops nothing";
  // An empty handle is accepted, so a caller may pass on the result of a one-shot that never
  // played.
  sound->StopOneShot({});
  EXPECT_FALSE(sound->PlayOneShot("", 1)) << "nothing played, nothing to stop";
}

}  // namespace
