/*
 * Checks audio sources in a running world: how long they count as playing, what volume they report
 * and which plays the audio system records. Every test starts from a world with the audio bundle
 * loaded and its two clips looked up; most then create a source with Make, call Play or
 * PlayOneShot, and advance with Step at 60 steps a second. Results are read from the source, from
 * the record in Plays and from the log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;

class AudioTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because the lines below need its world. A failed ASSERT here
    // keeps the test body from running with null clips.
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/audio"), nullptr);
    pop = audio().FindClip("pop");
    music = audio().FindClip("music");
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(music, nullptr);
  }

  // Looked up on each call, since a test may replace the world and a stored reference would then
  // dangle.
  AudioSystem& audio() { return world().System<AudioSystem>(); }

  AudioSource* Make(AudioClip* clip = nullptr, const char* name = "Speaker") {
    auto* s = world().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }

  AudioClip* pop = nullptr;    // 1 s
  AudioClip* music = nullptr;  // 2 s
};

TEST_F(AudioTest, PlayingEndsAfterTheClipLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;  // 60 fps
  } cases[] = {{1, 60}, {2, 30}, {0.5f, 120}, {-1, 60}};
  for (const Case& c : cases) {
    AudioSource* s = Make(pop);
    s->pitch = c.pitch;
    s->Play();
    // One step short of the end the source must still play, so the pair of checks pins the exact
    // step: a 1 s clip at pitch 2 ends on step 30.
    Step(c.frames - 1);
    EXPECT_TRUE(s->IsPlaying()) << c.pitch;
    Step();
    EXPECT_FALSE(s->IsPlaying()) << c.pitch;
    EXPECT_EQ(s->Time(), 0) << c.pitch;
  }
}

TEST_F(AudioTest, APlayStartedInsideAFrameStillLastsTheWholeClip) {
  AudioSource* s = Make(pop);
  world().GetLog().Clear();
  struct Starter : engine::Component {
    AudioSource* source = nullptr;
    void OnFrame() override {
      if (source) source->Play();
      // Cleared after the first call, or every later frame would start the clip again and it would
      // never end.
      source = nullptr;
    }
  };
  s->Owner().AddComponent<Starter>()->source = s;
  Step();  // started during this frame's hooks
  // The step in which Play was called does not count towards the clip, so after 60 steps in all
  // one is still left.
  Step(59);
  EXPECT_TRUE(s->IsPlaying());
  Step();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, LoopingKeepsPlayingAndTimeWraps) {
  AudioSource* s = Make(pop);
  s->loop = true;
  s->Play();
  Step(90);
  EXPECT_TRUE(s->IsPlaying());
  // 90 steps are 1.5 s, which wraps to 0.5 s in a 1 s clip.
  EXPECT_NEAR(s->Time(), 0.5f, 1e-4);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Time(), 0);
}

TEST_F(AudioTest, PauseHoldsThePlace) {
  AudioSource* s = Make(pop);
  s->Play();
  Step(30);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  // Longer than the 30 steps still left, so the clip would have ended had its time gone on.
  Step(100);
  EXPECT_NEAR(s->Time(), 0.5f, 1e-4);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  Step(30);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAreRecordedAndStopCutsThem) {
  AudioSource* s = Make(music, "AudioSource_0");
  s->volume = 0.5f;
  s->Play();
  s->PlayOneShot(pop, 0.5f);
  s->PlayOneShot(pop);
  ASSERT_EQ(audio().Plays().size(), 3u);
  // Index 0 is the main Play. This reference into the record is read only before the next
  // PlayOneShot adds to it.
  const engine::AudioPlay& shot = audio().Plays()[1];
  EXPECT_EQ(shot.clip, "pop");
  EXPECT_EQ(shot.source, "AudioSource_0");
  // The recorded volume is the source's 0.5 times the shot's scale of 0.5.
  EXPECT_FLOAT_EQ(shot.volume, 0.25f);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_EQ(shot.frame, world().FrameCount());
  EXPECT_FALSE(audio().Plays()[0].oneShot);
  EXPECT_EQ(audio().CountPlays("pop"), 2);
  EXPECT_EQ(s->clip.Get(), music) << "a one-shot leaves the source's clip alone";

  s->PlayOneShot(pop);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying()) << "Stop cuts the one-shots too";

  AudioSource* t = Make();
  // A one-shot needs no clip on the source, and it alone keeps IsPlaying true for its 60 steps.
  t->PlayOneShot(pop);
  Step(59);
  EXPECT_TRUE(t->IsPlaying());
  Step();
  EXPECT_FALSE(t->IsPlaying());
}

TEST_F(AudioTest, ListenerVolumeIsWorldWideAndStartsAtOne) {
  EXPECT_EQ(engine::AudioListener::Volume(), 1);
  AudioSource* s = Make(pop);
  s->volume = 0.5f;
  engine::AudioListener::SetVolume(0);
  EXPECT_EQ(s->AudibleVolume(), 0);
  engine::AudioListener::SetVolume(3);
  // Listener volume is held to at most 1, so the source's own 0.5 comes through unchanged.
  EXPECT_EQ(engine::AudioListener::Volume(), 1);
  EXPECT_EQ(s->AudibleVolume(), 0.5f);
  s->mute = true;
  EXPECT_EQ(s->AudibleVolume(), 0);
  engine::AudioListener::SetVolume(0.25f);
  // The old world goes before the new one is built, so the two never exist together. The source
  // and clips came from the old one and are not used below.
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  EXPECT_EQ(engine::AudioListener::Volume(), 1) << "a new world starts at full volume";
}

TEST_F(AudioTest, PlayOnEnableAndDisableStops) {
  engine::SceneObject* o = world().CreateObject("Radio");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = pop;
  o->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  ASSERT_EQ(audio().Plays().size(), 1u);
  o->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  EXPECT_TRUE(LogHas("AudioSource on 'Radio': Play ignored, the source is disabled or inactive"));
  // The ignored Play is not recorded, so the count stays at the one made on enable.
  EXPECT_EQ(audio().Plays().size(), 1u);
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
  world().SetTimeScale(0);
  AudioSource* s = Make(pop);
  s->Play();
  Step(60);
  // The clip ends after its usual 60 steps even at time scale 0, so sound runs on unscaled time.
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, MissingClipsAreLoggedAndSurvived) {
  EXPECT_EQ(audio().FindClip("nothing"), nullptr);
  EXPECT_TRUE(LogHas("No audio clip 'nothing' in the loaded bundles"));
  EXPECT_EQ(audio().FindClip("Video/intro"), nullptr) << "a video is no audio clip";
  AudioSource* s = Make();
  s->Play();
  s->PlayOneShot(nullptr);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(LogHas("AudioSource on 'Speaker': Play without a clip"));
  EXPECT_TRUE(LogHas("AudioSource on 'Speaker': PlayOneShot without a clip"));
  EXPECT_TRUE(audio().Plays().empty());
  auto* silence = audio().FindClip("Audio/silence");
  ASSERT_NE(silence, nullptr);
  // A clip without a length still loads, with length 0 and a logged complaint, rather than coming
  // back null.
  EXPECT_EQ(silence->length, 0);
  EXPECT_TRUE(LogHas("audio clip needs a \"length\""));
}

}  // namespace
