#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestWorld.h"

namespace {

using engine::VideoPlayer;

// Clips of the test content decoded for real: "colours" is three seconds of red, green and blue, one
// colour a second at 10 frames a second, 32 x 32, with a 440 Hz tone (tests/content/videos, made by
// scripts/make-intro.sh).
class VideoDecodeTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/audio"), nullptr);
    target = engine::RenderTexture::Create(world(), 16, 16);
  }

  VideoPlayer* Make(const char* clip) {
    auto* p = world().CreateObject("Screen")->AddComponent<VideoPlayer>();
    p->playOnEnable = false;
    p->clip = world().GetContent().FindAsset<engine::VideoClip>(clip);
    p->targetTexture = target;
    p->PrepareCompleted.Add([this](VideoPlayer&) { notes.push_back("prepared"); });
    p->ErrorReceived.Add([this](VideoPlayer&, const std::string& m) { notes.push_back("error: " + m); });
    p->LoopPointReached.Add([this](VideoPlayer&) { notes.push_back("end"); });
    return p;
  }

  // The colour the target shows in its middle: 'r', 'g' or 'b' when one channel stands out, else '?'.
  char Shown() const {
    const engine::Color32 c = target->GetPixel32(8, 8);
    if (c.r > 200 && c.g < 60 && c.b < 60) return 'r';
    if (c.g > 200 && c.r < 60 && c.b < 60) return 'g';
    if (c.b > 200 && c.r < 60 && c.g < 60) return 'b';
    return '?';
  }

  engine::RenderTexture* target = nullptr;
  std::vector<std::string> notes;
};

TEST_F(VideoDecodeTest, AClipShowsTheFrameDueAtTheGameTimeToItsEnd) {
  VideoPlayer* p = Make("Video/colours");
  auto& render = world().System<engine::RenderSystem>();
  const uint64_t before = render.PictureSignature();
  p->Play();
  Step();
  ASSERT_TRUE(p->IsPlaying());
  EXPECT_NEAR(p->Length(), 3, 0.05) << "the file's own length";
  EXPECT_EQ(Shown(), 'r') << "the first frame shows once prepared";
  EXPECT_NE(render.PictureSignature(), before) << "a new frame changes the picture";

  // Frames stepped at 60 a second; the colour changes at 1 s and 2 s of the player's time.
  struct Seen {
    double time;
    char colour;
  };
  std::vector<Seen> seen;
  while (p->IsPlaying()) {
    Step();
    seen.push_back({p->Time(), Shown()});
  }
  ASSERT_GT(seen.size(), 170u);
  for (const Seen& s : seen) {
    const char expected = s.time < 0.999 ? 'r' : s.time < 1.999 ? 'g' : 'b';
    if (std::fabs(s.time - 1) < 0.001 || std::fabs(s.time - 2) < 0.001) continue;  // on the change
    ASSERT_EQ(s.colour, expected) << "at " << s.time << " s";
  }
  EXPECT_THAT(notes, testing::ElementsAre("prepared", "end"));
  EXPECT_EQ(Shown(), 'b') << "the last frame stays";

  // Back in time: the decoder starts over and shows the frame due there.
  p->SetTime(1.5);
  p->Play();
  Step();
  EXPECT_EQ(Shown(), 'g');
  p->SetTime(0.2);
  Step();
  EXPECT_EQ(Shown(), 'r');
}

TEST_F(VideoDecodeTest, AStillPlayerDrawsNothingNew) {
  VideoPlayer* p = Make("Video/colours");
  p->Play();
  Step(30);
  p->Pause();
  Step();
  auto& render = world().System<engine::RenderSystem>();
  const uint64_t paused = render.PictureSignature();
  Step(30);
  EXPECT_EQ(render.PictureSignature(), paused);
  p->Play();
  Step(40);
  EXPECT_NE(render.PictureSignature(), paused) << "the frames came on at 1 s";
}

// Whatever is wrong with the file, the player tells those who wait on it: an error when it cannot be
// opened at all, its end when its pictures stop decoding part way.
TEST_F(VideoDecodeTest, AFileThatCannotBeReadEndsThePlayback) {
  struct Case {
    const char* clip;
    const char* logged;
  } cases[] = {
      {"Video/notAVideo", "cannot open video clip 'notAVideo' (its file 'videos/not-a-video.webm': "},
      {"Video/missingFile", "cannot open video clip 'missingFile' (its file 'videos/none.webm': "},
      {"Video/outside", "cannot open video clip 'outside' (its file '../../README.md' is not a content path)"},
      {"Video/damaged", nullptr},
  };
  for (const Case& c : cases) {
    notes.clear();
    VideoPlayer* p = Make(c.clip);
    p->Play();
    Step(4 * 60);
    EXPECT_FALSE(p->IsPlaying()) << c.clip;
    ASSERT_EQ(notes.size(), c.logged ? 1u : 2u) << c.clip << ": " << testing::PrintToString(notes);
    if (c.logged) {
      EXPECT_THAT(notes[0], testing::StartsWith("error: ")) << c.clip;
      EXPECT_TRUE(LogHas(c.logged)) << c.clip;
    } else {
      EXPECT_EQ(notes.back(), "end") << c.clip;
    }
    world().DestroyNow(&p->Owner());
  }
}

// With a sound output open, the clip's sound plays through the mixer while the player plays.
TEST_F(VideoDecodeTest, TheClipsSoundPlaysThroughTheMixer) {
  constexpr int kRate = 22050;
  engine::AudioMixer mixer{kRate, 1};
  engine::SoundBank bank{nullptr, kRate};
  auto& audio = world().System<engine::AudioSystem>();
  audio.AttachOutput(&mixer, &bank);
  VideoPlayer* p = Make("Video/colours");
  p->Play();
  Step();
  std::vector<float> out(kRate / 10);
  mixer.Mix(out);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  float peak = 0;
  int crossings = 0;
  for (size_t i = 1; i < out.size(); ++i) {
    peak = std::max(peak, std::fabs(out[i]));
    crossings += (out[i - 1] < 0) != (out[i] < 0);
  }
  EXPECT_GT(peak, 0.1f);
  EXPECT_NEAR(crossings, 88, 6) << "a 440 Hz tone crosses zero 88 times in 0.1 s";
  p->Pause();
  mixer.Mix(out);
  EXPECT_EQ(mixer.ActiveVoices(), 0) << "paused: silent";
  p->Play();
  mixer.Mix(out);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  p->Stop();
  mixer.Mix(out);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  audio.AttachOutput(nullptr, nullptr);
}

}  // namespace
