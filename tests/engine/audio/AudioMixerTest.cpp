/*
 * Checks the samples that the mixer writes, without a world or a sound device. Tests set a
 * source's state by its number, start main voices or one-shots on it, and pull frames through Mix,
 * which moves every unheld voice forward. Constant sounds make levels and lengths easy to read,
 * while ramps show which position in the sound a frame came from. The order of the Mix calls
 * matters, since each continues where the one before ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;
using engine::MixerSourceState;
using engine::SoundSamples;

// At 1000 frames a second one frame is a millisecond, so a time of 0.05 s is sample 50.
constexpr int kRate = 1000;

// Interpolating between equal samples gives the same value, so the pitch changes only the length
// of such a sound, not its level.
SoundSamples Constant(size_t n, float value) { return std::make_shared<std::vector<float>>(n, value); }

// 0, 0.005, 0.01, ...: every position tells where in the sound a frame came from.
SoundSamples Ramp(size_t n) {
  auto samples = std::make_shared<std::vector<float>>(n);
  for (size_t i = 0; i < n; ++i) (*samples)[i] = static_cast<float>(i) / 200.f;
  return samples;
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames) {
  // The buffer starts at 7, outside the clipped range of -1 to 1, so a sample that the mixer fails
  // to overwrite shows up.
  std::vector<float> out(frames * mixer.Channels(), 7.f);
  mixer.Mix(out);
  return out;
}

// Frames from the first to the last that sounds, of a mono mix.
size_t SoundingLength(const std::vector<float>& out) {
  auto first = std::find_if(out.begin(), out.end(), [](float s) { return s != 0; });
  // In a silent buffer the subtraction below would be zero minus the buffer's size, which wraps
  // around as an unsigned number.
  if (first == out.end()) return 0;
  auto last = std::find_if(out.rbegin(), out.rend(), [](float s) { return s != 0; });
  // For {0, 3, 3, 0} this is 3 - 1 = 2. Silence between two sounding frames is counted as well.
  return static_cast<size_t>(out.rend() - last) - static_cast<size_t>(first - out.begin());
}

float Peak(const std::vector<float>& out) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(AudioMixerTest, AVoiceLastsItsSoundsLengthOverThePitch) {
  struct Case {
    float pitch;
    size_t frames;
  } cases[] = {{1, 1000}, {2, 500}, {0.5f, 2000}, {-1, 1000}, {4, 250}};
  for (const Case& c : cases) {
    AudioMixer mixer(kRate, 1);
    mixer.SetSource(1, {.pitch = c.pitch});
    mixer.PlayMain(1, Constant(1000, 0.5f));
    // 3000 frames outlast the longest case, so each voice ends by itself within the mix. A pitch
    // of -1 lasts as long as a pitch of 1.
    std::vector<float> out = Mix(mixer, 3000);
    EXPECT_EQ(SoundingLength(out), c.frames) << c.pitch;
    EXPECT_FLOAT_EQ(Peak(out), 0.5f) << c.pitch;
    EXPECT_EQ(mixer.ActiveVoices(), 0) << c.pitch;
  }

  // Doubling the pitch plays every second sample of the sound; halving it sounds each one twice
  // (the frames between are interpolated).
  AudioMixer mixer(kRate, 1);
  mixer.SetSource(1, {.pitch = 2});
  mixer.PlayMain(1, Ramp(100));
  std::vector<float> fast = Mix(mixer, 50);
  // Frame 10 at double pitch reads sample 20, and 20 / 200 = 0.1.
  EXPECT_FLOAT_EQ(fast[10], 0.1f);
  mixer.SetSource(1, {.pitch = 0.5f});
  mixer.PlayMain(1, Ramp(100));
  std::vector<float> slow = Mix(mixer, 200);
  EXPECT_FLOAT_EQ(slow[20], 0.05f);
  // Frame 21 falls on position 10.5, halfway between 0.05 and 0.055.
  EXPECT_NEAR(slow[21], 0.0525f, 1e-6);
}

TEST(AudioMixerTest, VolumeListenerVolumeAndMuteSetTheLevelOnEveryChannel) {
  struct Case {
    const char* what;
    MixerSourceState state;
    float listener;
    float oneShotScale;  // 0: the main voice
    float level;
  } cases[] = {
      {"full", {}, 1, 0, 0.5f},
      {"half volume", {.volume = 0.5f}, 1, 0, 0.25f},
      {"half listener", {}, 0.5f, 0, 0.25f},
      {"both halves", {.volume = 0.5f}, 0.5f, 0, 0.125f},
      {"listener off", {}, 0, 0, 0},
      {"muted", {.mute = true}, 1, 0, 0},
      {"volume above one", {.volume = 3}, 1, 0, 0.5f},
      {"volume not a number", {.volume = NAN}, 1, 0, 0},
      {"one-shot scale", {.volume = 0.5f}, 1, 0.5f, 0.125f},
  };
  for (const Case& c : cases) {
    AudioMixer mixer(kRate, 2);
    mixer.SetListenerVolume(c.listener);
    mixer.SetSource(1, c.state);
    if (c.oneShotScale > 0)
      mixer.PlayOneShot(1, Constant(100, 0.5f), c.oneShotScale);
    else
      mixer.PlayMain(1, Constant(100, 0.5f));
    std::vector<float> out = Mix(mixer, 50);
    // The level is the sound's 0.5 times volume, listener volume and one-shot scale. Source volume
    // is held to at most 1, and NaN counts as silence. The loop runs over both channels of the 50
    // frames.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], c.level) << c.what << " at " << i;
  }
}

TEST(AudioMixerTest, ALoopingMainVoiceRepeatsUntilStoppedAndStopCutsOneShotsToo) {
  AudioMixer mixer(kRate, 1);
  mixer.SetSource(1, {.loop = true});
  mixer.PlayMain(1, Ramp(100));
  mixer.PlayOneShot(1, Constant(1000, 0.25f));
  mixer.PlayOneShot(2, Constant(1000, 0.125f));
  std::vector<float> out = Mix(mixer, 250);
  for (size_t k = 0; k < 150; ++k) ASSERT_FLOAT_EQ(out[k], out[k + 100]) << k;
  EXPECT_FLOAT_EQ(out[99], 0.495f + 0.25f + 0.125f);
  EXPECT_FLOAT_EQ(out[100], 0.25f + 0.125f) << "the loop starts over at its beginning";
  EXPECT_EQ(mixer.ActiveVoices(), 3);

  mixer.Stop(1);
  out = Mix(mixer, 100);
  EXPECT_FLOAT_EQ(Peak(out), 0.125f) << "only the other source's voice is left";
  EXPECT_EQ(mixer.ActiveVoices(), 1);

  // A loop switched off mid-play ends the voice at the sound's end; one-shots never loop.
  mixer.SetSource(3, {.loop = true});
  mixer.PlayOneShot(3, Constant(100, 0.25f));
  mixer.PlayMain(3, Constant(100, 0.25f));
  Mix(mixer, 60);
  mixer.SetSource(3, {.loop = false});
  out = Mix(mixer, 100);
  // 60 of the 100 frames were mixed before the loop was switched off, so frame 39 is the last of
  // both voices on source 3. What remains is the long one-shot of source 2, only 410 frames into
  // its 1000 when this mix began.
  EXPECT_FLOAT_EQ(out[39], 0.25f + 0.25f + 0.125f);
  EXPECT_FLOAT_EQ(out[40], 0.125f);
}

TEST(AudioMixerTest, PauseAndPitchZeroHoldTheVoiceSilently) {
  for (MixerSourceState hold : {MixerSourceState{.paused = true}, MixerSourceState{.pitch = 0}}) {
    AudioMixer mixer(kRate, 1);
    mixer.PlayMain(1, Ramp(100));
    Mix(mixer, 30);
    mixer.SetSource(1, hold);
    // The hold lasts five times the sound's length, so a voice that moved on silently would have
    // ended.
    EXPECT_FLOAT_EQ(Peak(Mix(mixer, 500)), 0);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    mixer.SetSource(1, {});
    // The 30 frames mixed before the hold leave the voice at sample 30: 30 / 200 = 0.15.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.15f) << "it goes on where it was held";
  }
}

TEST(AudioMixerTest, ANewMainVoiceCutsTheOldOneAndNoSoundOnlyCuts) {
  AudioMixer mixer(kRate, 1);
  mixer.PlayMain(1, Constant(1000, 0.5f));
  mixer.PlayOneShot(1, Constant(1000, 0.25f));
  mixer.PlayMain(1, Constant(1000, 0.125f));
  EXPECT_FLOAT_EQ(Mix(mixer, 10)[5], 0.125f + 0.25f);
  mixer.PlayMain(1, nullptr);  // a clip without a sound file
  mixer.PlayOneShot(1, nullptr);
  // The null main sound ends the 0.125 voice, and the null one-shot starts nothing and leaves the
  // running one alone.
  EXPECT_FLOAT_EQ(Mix(mixer, 10)[5], 0.25f);
  EXPECT_EQ(mixer.ActiveVoices(), 1);

  mixer.PlayMain(2, Ramp(100), 0.05);  // 50 ms in: sample 50
  mixer.Seek(1, 0.5);                  // no main voice on source 1: nothing moves
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.25f + 0.25f);
  mixer.Seek(2, 0.09);
  // Seek sets an absolute place in the sound: 0.09 s is sample 90, worth 0.45.
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.45f + 0.25f);
  mixer.Forget(1);
  mixer.Forget(2);
  EXPECT_FLOAT_EQ(Peak(Mix(mixer, 10)), 0);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, TheSumIsClippedAndAnEmptyMixerIsSilent) {
  AudioMixer mixer(kRate, 2);
  EXPECT_FLOAT_EQ(Peak(Mix(mixer, 64)), 0) << "the buffer is cleared";
  mixer.PlayOneShot(1, Constant(100, 0.75f));
  mixer.PlayOneShot(2, Constant(100, 0.75f));
  mixer.PlayOneShot(3, Constant(100, -0.75f));
  mixer.PlayOneShot(4, Constant(100, -0.75f));
  mixer.PlayOneShot(5, Constant(100, -0.75f));
  mixer.PlayOneShot(6, Constant(100, -0.75f));
  std::vector<float> out = Mix(mixer, 10);
  // Two voices at 0.75 and four at -0.75 sum to -1.5, which is cut to -1.
  EXPECT_FLOAT_EQ(*std::min_element(out.begin(), out.end()), -1.f);
  mixer.Stop(3);
  mixer.Stop(4);
  mixer.Stop(5);
  mixer.Stop(6);
  out = Mix(mixer, 10);
  // With the negative voices stopped, the sum is 1.5 and meets the upper limit.
  EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 1.f);
}

}  // namespace
