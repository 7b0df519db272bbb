/*
 * Checks that the trigger plays a clip once through its audio source, whether called directly or
 * by message, and that it logs and stays silent when the source or the clip is missing.
 */
#include "game/core/storage/SoundTrigger.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

class SoundTriggerTest : public testing_support::WorldTest {
 protected:
  // One test calls this twice, so it relies on the bundle being available again when it is already
  // loaded.
  engine::AudioClip* Beep() {
    return world().GetContent().LoadBundle("bundles/storage_a")->Load<engine::AudioClip>("Sounds/StorageBeep");
  }
};

TEST_F(SoundTriggerTest, PlaysTheClipOnceOnTheSourceOfItsObject) {
  engine::SceneObject* object = world().CreateObject("Speaker");
  auto* source = object->AddComponent<engine::AudioSource>();
  // Switched off so that IsPlaying reports only what the trigger started.
  source->playOnEnable = false;
  auto* trigger = object->AddComponent<SoundTrigger>();
  // The trigger finds its source when it is added, so the source has to be on the object first.
  ASSERT_EQ(trigger->player.Get(), source);
  trigger->PlaySoundClip(Beep());
  EXPECT_TRUE(source->IsPlaying());
  world().StepSeconds(1);
  EXPECT_FALSE(source->IsPlaying());  // once, not looped

  engine::MessageArg arg;
  arg.object = Beep();
  EXPECT_TRUE(object->SendMessage("PlaySoundClip", arg));
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundTriggerTest, WithoutASourceOrAClipItLogsAndPlaysNothing) {
  engine::SceneObject* object = world().CreateObject("Mute");
  auto* trigger = object->AddComponent<SoundTrigger>();
  trigger->PlaySoundClip(Beep());
  EXPECT_TRUE(LogHas("no sound source"));
  auto* source = object->AddComponent<engine::AudioSource>();
  source->playOnEnable = false;
  // This source came after the trigger, so it is assigned by hand. That leaves the null clip as
  // the only reason for silence.
  trigger->player = source;
  trigger->PlaySoundClip(nullptr);
  EXPECT_TRUE(LogHas("no clip to play"));
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
