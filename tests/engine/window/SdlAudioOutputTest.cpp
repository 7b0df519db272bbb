/*
 * Follows sound from WAV bytes to what a device plays, in three stages. First the decoder is
 * called directly, then audio sources are heard through a mixer that the test pulls by hand, and
 * last a real SDL output runs on a driver that writes to a file. At each stage Listen reduces the
 * samples to a length and a level, which are compared with those of one known square-wave tone.
 * The audio system refers to a mixer it does not own, so the order of attaching, detaching and
 * destroying matters throughout.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/Content.h"
#include "engine/window/SdlAudioOutput.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SdlAudioOutput;
using engine::SoundBank;

// tests/content/Audio/tone.wav: 5512 samples (0.25 s) of mono 16-bit PCM at 22050 Hz, a square
// wave of +-0.5 (441 Hz), so every sample sounds at level 0.5.
constexpr size_t kToneSamples = 5512;
constexpr int kToneRate = 22050;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path TestContent(const char* file) { return std::filesystem::path(TOVIK_TEST_CONTENT) / file; }

// Frames from the first to the last that sounds, on the first channel, and their RMS level.
struct Heard {
  // Both stay 0 when nothing sounds, so a length of 0 is how the tests recognise silence.
  size_t length = 0;
  double rms = 0;
};
// The samples are interleaved, so frame f of the first channel is at f * channels. Silent frames
// between the first and last sounding ones count towards both the length and the level, so a gap
// lowers the RMS but does not shorten the length.
Heard Listen(const std::vector<float>& out, int channels) {
  size_t first = 0, last = 0;
  bool any = false;
  for (size_t f = 0; f * channels < out.size(); ++f)
    if (out[f * channels] != 0) {
      // A separate flag is needed because 0 is also a valid first frame.
      if (!any) first = f;
      last = f;
      any = true;
    }
  Heard heard;
  if (!any) return heard;
  // Both ends count: sound on frames 100 to 5611 is 5512 frames long.
  heard.length = last - first + 1;
  double sum = 0;
  for (size_t f = first; f <= last; ++f) sum += double(out[f * channels]) * out[f * channels];
  heard.rms = std::sqrt(sum / double(heard.length));
  return heard;
}

TEST(SdlAudioDecodeTest, AWavIsDecodedToMonoAtTheMixersRate) {
  const std::vector<uint8_t> wav = ReadFile(TestContent("Audio/tone.wav"));
  ASSERT_FALSE(wav.empty());
  struct Case {
    int rate;
    size_t samples;
  } cases[] = {{kToneRate, kToneSamples}, {2 * kToneRate, 2 * kToneSamples}, {kToneRate / 2, kToneSamples / 2}};
  // Doubling the rate doubles the sample count (5512 to 11024) and halving it gives 2756, while
  // the level stays at 0.5. The tolerances leave room for the resampling.
  for (const Case& c : cases) {
    std::vector<float> samples;
    std::string error;
    ASSERT_TRUE(SdlAudioOutput::DecodeWav(wav, c.rate, samples, error)) << error;
    EXPECT_NEAR(double(samples.size()), double(c.samples), 4) << c.rate;
    EXPECT_NEAR(Listen(samples, 1).rms, 0.5, 0.03) << c.rate;
  }
  std::vector<float> samples;
  std::string error;
  EXPECT_TRUE(SdlAudioOutput::DecodeWav(wav, kToneRate, samples, error));
  EXPECT_FLOAT_EQ(samples[0], 0.5f) << "the same rate keeps the samples";
  // At 22050 Hz a 441 Hz wave has a period of 50 samples, so sample 25 is the first of the
  // negative half.
  EXPECT_FLOAT_EQ(samples[25], -0.5f);

  for (const char* bad : {"Audio/damaged.wav", "bundles/audio.json"}) {
    // Cleared so that text left from an earlier call cannot pass for this file's error.
    error.clear();
    EXPECT_FALSE(SdlAudioOutput::DecodeWav(ReadFile(TestContent(bad)), kToneRate, samples, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(SdlAudioOutput::DecodeWav({}, kToneRate, samples, error));
}

// The audio stand-in's sources heard through a mixer with SDL's WAV decoding, without a device.
class SoundOutputTest : public testing_support::WorldTest {
 protected:
  static constexpr int kRate = kToneRate;

  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/audio"), nullptr);
    audio().AttachOutput(&mixer, &bank);
    tone = Clip("tone");
  }
  void TearDown() override {
    // The mixer and the bank are members of this fixture and are destroyed before the base class's
    // members, so the audio system has to let go of them first.
    audio().AttachOutput(nullptr, nullptr);
    WorldTest::TearDown();
  }

  AudioSystem& audio() { return world().System<AudioSystem>(); }
  AudioClip* Clip(const char* name) { return world().GetContent().FindAsset<AudioClip>(fmt::format("Audio/{}", name)); }
  AudioSource* Make(AudioClip* clip, const char* name = "Speaker") {
    auto* s = world().CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  // Sound advances only by the frames pulled here, and each call goes on where the last one ended;
  // Step moves game time but pulls no sound. The mixer has one channel, so frames and samples are
  // the same number.
  std::vector<float> Mix(size_t frames) {
    std::vector<float> out(frames);
    mixer.Mix(out);
    return out;
  }

  AudioMixer mixer{kRate, 1};
  // The bank decodes to the mixer's own rate, so at pitch 1 a clip lasts as many frames as it has
  // samples.
  SoundBank bank{&SdlAudioOutput::DecodeWav, kRate};
  AudioClip* tone = nullptr;
};

TEST_F(SoundOutputTest, SourcesPlayTheirClipsWithVolumePitchAndTheListenerVolume) {
  ASSERT_NE(tone, nullptr);
  struct Case {
    float volume, pitch, listener;
    bool oneShot;
    size_t length;
    double level;
  } cases[] = {
      {1, 1, 1, false, kToneSamples, 0.5},
      {0.5f, 1, 1, false, kToneSamples, 0.25},
      {1, 1, 0.5f, true, kToneSamples, 0.25},
      {1, 2, 1, false, kToneSamples / 2, 0.5},
      {0.5f, 0.5f, 0.5f, true, kToneSamples * 2, 0.125},
  };
  // The expected level is 0.5 * volume * listener and the length is 5512 / pitch. The last case
  // gives 0.5 * 0.5 * 0.5 = 0.125 over 11024 frames, which still fits in the 16536 mixed.
  for (const Case& c : cases) {
    AudioSource* s = Make(tone);
    s->volume = c.volume;
    s->pitch = c.pitch;
    engine::AudioListener::SetVolume(c.listener);
    if (c.oneShot)
      s->PlayOneShot(tone);
    else
      s->Play();
    Heard heard = Listen(Mix(3 * kToneSamples), 1);
    EXPECT_NEAR(double(heard.length), double(c.length), 2) << c.volume << " " << c.pitch << " " << c.listener;
    EXPECT_NEAR(heard.rms, c.level, 0.01) << c.volume << " " << c.pitch << " " << c.listener;
    // Removes this source so that the next case hears only its own.
    world().DestroyNow(&s->Owner());
  }
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(SoundOutputTest, WhatTheSourcesDoLaterReachesTheirVoices) {
  AudioSource* s = Make(tone);
  s->loop = true;
  s->Play();
  EXPECT_EQ(Listen(Mix(3 * kToneSamples), 1).length, 3 * kToneSamples) << "a loop goes on";

  s->volume = 0.5f;
  Step();  // the frame hands the new volume on
  EXPECT_NEAR(Listen(Mix(1000), 1).rms, 0.25, 0.01);
  // Unlike the volume, Pause, UnPause and Stop must be heard in the very next mix, without a Step
  // between.
  s->Pause();
  EXPECT_EQ(Listen(Mix(1000), 1).length, 0u);
  s->UnPause();
  EXPECT_NE(Listen(Mix(1000), 1).length, 0u);
  s->Stop();
  EXPECT_EQ(Listen(Mix(1000), 1).length, 0u);
  EXPECT_EQ(mixer.ActiveVoices(), 0);

  s->Play();
  s->Owner().SetActive(false);
  EXPECT_EQ(Listen(Mix(1000), 1).length, 0u) << "a disabled source stops";
  s->Owner().SetActive(true);  // plays on enable
  EXPECT_NE(Listen(Mix(1000), 1).length, 0u);
  world().DestroyNow(&s->Owner());
  EXPECT_EQ(Listen(Mix(1000), 1).length, 0u) << "a destroyed source is heard no more";
}

TEST_F(SoundOutputTest, AClipWithoutAFileOrWithABadOneStaysSilentAndABadOneIsLoggedOnce) {
  struct Case {
    const char* clip;
    const char* logged;  // nullptr: nothing
  } cases[] = {
      {"music", nullptr},
      {"damaged", "Audio clip 'damaged': sound file 'Audio/damaged.wav' cannot be decoded"},
      {"pop", "Audio clip 'pop': sound file 'Audio/pop.ogg' cannot be read"},
      {"outside", "Audio clip 'outside': sound file '../../README.md' is not a content path"},
  };
  for (const Case& c : cases) {
    log().Clear();
    AudioSource* s = Make(Clip(c.clip));
    ASSERT_NE(s->clip.Get(), nullptr) << c.clip;
    // Three attempts to play the same clip, so that the single log line counted below shows that a
    // bad file is not reported again.
    s->Play();
    s->PlayOneShot(s->clip.Get());
    s->Play();
    EXPECT_TRUE(s->IsPlaying()) << "the stand-in plays it all the same";
    EXPECT_EQ(Listen(Mix(1000), 1).length, 0u) << c.clip;
    // Not even a silent voice may be left in the mixer.
    EXPECT_EQ(mixer.ActiveVoices(), 0) << c.clip;
    EXPECT_EQ(log().Count("sound file"), c.logged ? 1 : 0) << c.clip;
    if (c.logged) {
      EXPECT_TRUE(LogHas(c.logged)) << c.clip;
    }
  }
}

TEST_F(SoundOutputTest, AMainClipAlreadyPlayingJoinsAnOutputAttachedLater) {
  audio().AttachOutput(nullptr, nullptr);
  AudioSource* s = Make(tone);
  s->loop = true;
  s->Play();
  s->PlayOneShot(tone);  // a one-shot that began unheard stays unheard
  Step(6);               // 0.1 s in
  AudioMixer later(kRate, 1);
  audio().AttachOutput(&later, &bank);
  std::vector<float> out(kToneSamples);
  later.Mix(out);
  // One voice only: the looping main clip joined, the one-shot did not.
  EXPECT_EQ(later.ActiveVoices(), 1);
  // The source's own clock gives the place to join: 0.1 s is sample 2205, and 2205 / 25 = 88 is
  // even, so the wave is positive there.
  const size_t at = static_cast<size_t>(std::lround(s->Time() * kRate));
  // The square wave's sign tells the place: +0.5 for the first 25 samples of every 50.
  EXPECT_FLOAT_EQ(out[0], (at / 25) % 2 == 0 ? 0.5f : -0.5f);
  // After the remaining 5512 - at samples the clip is back at its first one, which is +0.5. The
  // steps above keep at over 0, and so the index inside the buffer.
  EXPECT_FLOAT_EQ(out[kToneSamples - at], 0.5f) << "it loops";
  // The local mixer dies at the end of this test, so the system is pointed back at the fixture's.
  audio().AttachOutput(&mixer, &bank);
}

// SDL's disk driver writes what the device plays into a file, in real time, with no sound card.
class SdlAudioDeviceTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/audio"), nullptr);
    // The process id keeps test processes that run side by side from writing to the same file.
    file_ = std::filesystem::temp_directory_path() / fmt::format("tovik-disk-audio-{}.raw", ::getpid());
    // Both variables must be set before Open, since SDL reads them when it starts its audio
    // driver.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so it is restored for the tests that follow.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
    WorldTest::TearDown();
  }
  std::filesystem::path file_;
};

TEST_F(SdlAudioDeviceTest, TheDevicePlaysAKnownClipAtItsLengthAndLevel) {
  auto& audio = world().System<AudioSystem>();
  auto output = SdlAudioOutput::Open(audio, log());
  ASSERT_NE(output, nullptr) << (log().Lines().empty() ? "" : log().Lines().back());
  EXPECT_EQ(audio.Mixer(), &output->Mixer());

  auto* s = world().CreateObject("Speaker")->AddComponent<AudioSource>();
  s->clip = world().GetContent().FindAsset<AudioClip>("Audio/tone");
  s->volume = 0.5f;
  s->Play();
  // Waits for the device to play it out (0.25 s of sound; the bound only stops a hung device).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The deadline turns a hung device into a failed check below, not an endless wait.
  while (output->Mixer().ActiveVoices() > 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(output->Mixer().ActiveVoices(), 0);
  // The output is closed before its file is read, so that the device is no longer writing to it.
  output.reset();
  EXPECT_EQ(audio.Mixer(), nullptr) << "closing detaches the mixer";
  s->Play();  // heard nowhere, and harmless

  const std::vector<uint8_t> bytes = ReadFile(file_);
  std::vector<float> written(bytes.size() / sizeof(float));
  // The file holds raw float samples; copying the bytes avoids reading them through a pointer of
  // the wrong type, and the division above drops an incomplete last sample.
  std::memcpy(written.data(), bytes.data(), written.size() * sizeof(float));
  Heard heard = Listen(written, SdlAudioOutput::kChannels);
  // The same duration counted in device frames: at twice the tone's rate it would be 11024.
  const double expected = double(kToneSamples) * SdlAudioOutput::kSampleRate / kToneRate;
  EXPECT_NEAR(double(heard.length), expected, 8);
  EXPECT_NEAR(heard.rms, 0.25, 0.02);
  for (size_t f = 0; f + 1 < written.size(); f += SdlAudioOutput::kChannels)
    ASSERT_EQ(written[f], written[f + 1]) << "both channels carry the same mono mix";
}

TEST_F(SdlAudioDeviceTest, AnOutputMayOutliveItsWorld) {
  auto output = SdlAudioOutput::Open(world().System<AudioSystem>(), log());
  ASSERT_NE(output, nullptr);
  auto* s = world().CreateObject("Speaker")->AddComponent<AudioSource>();
  s->clip = world().GetContent().FindAsset<AudioClip>("Audio/tone");
  // The loop keeps the voice from running out by itself before the world goes.
  s->loop = true;
  s->Play();
  world_.reset();
  // The world's end has already detached the mixer, so closing the output afterwards has no
  // destroyed audio system to reach for.
  EXPECT_EQ(output->Mixer().AttachedTo(), nullptr);
  output.reset();
}

TEST_F(SdlAudioDeviceTest, WithoutADeviceTheOutputSaysSoInOneLine) {
  // Replaces the disk driver chosen in SetUp; TearDown unsets the variable either way.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log().Clear();
  EXPECT_EQ(SdlAudioOutput::Open(world().System<AudioSystem>(), log()), nullptr);
  EXPECT_EQ(log().Count("No sound:"), 1);
  EXPECT_EQ(world().System<AudioSystem>().Mixer(), nullptr);
}

}  // namespace
