/*
 * Checks how a VideoPlayer prepares, plays, loops, pauses, stops and fails while the world is
 * stepped frame by frame, 60 frames to a second. Players built by the fixture's Make append their
 * events to one shared list, each stamped with the frame count, so a test can compare order and
 * timing as plain strings. A player that is not yet prepared becomes so in the Step after the
 * request, which is why the expected frames count one frame before the clip's own time starts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/platform/FileSystem.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::VideoPlayer;
using engine::VideoSource;
using engine::VideoSystem;

class VideoPlayerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/audio"), nullptr);
  }

  // A player that notes its events with the frame they came in.
  VideoPlayer* Make(const char* clipName, const std::string& url = "") {
    auto* p = world().CreateObject("Screen")->AddComponent<VideoPlayer>();
    if (clipName) p->clip = world().GetContent().FindAsset<engine::VideoClip>(clipName);
    // A null clip name selects the URL source even when the URL is empty; that pair is how the
    // "empty URL" case gets "no URL to play" and not "no clip to play".
    if (!url.empty() || !clipName) {
      p->source = VideoSource::Url;
      p->url = url;
    }
    p->PrepareCompleted.Add([this](VideoPlayer&) { Note("prepared"); });
    p->ErrorReceived.Add([this](VideoPlayer&, const std::string& m) { Note("error: " + m); });
    p->Started.Add([this](VideoPlayer&) { Note("started"); });
    p->LoopPointReached.Add([this](VideoPlayer&) { Note("end"); });
    return p;
  }
  void Note(const std::string& what) { notes.push_back(what + "@" + std::to_string(world().FrameCount())); }

  std::vector<std::string> notes;
};

TEST_F(VideoPlayerTest, PrepareFailures) {
  struct Case {
    const char* what;
    const char* clip;
    std::string url;
    std::function<void(VideoSystem&)> hook;
    std::string error;
  } cases[] = {
      {"empty URL", nullptr, "", {}, "no URL to play"},
      {"no clip", "Video/none", "", {}, "no clip to play"},
      {"clip marked failing in content", "Video/broken", "", {}, "cannot open video clip 'broken'"},
      {"clip failed by the test", "Video/intro", "", [](VideoSystem& v) { v.SetFailing("intro"); },
       "cannot open video clip 'intro'"},
      {"URL marked failing in content",
       nullptr,
       "https://example.org/dead.mp4",
       {},
       "cannot open video 'https://example.org/dead.mp4'"},
      {"URL failed by the test", nullptr, "https://example.org/x.mp4",
       [](VideoSystem& v) { v.SetUrl("https://example.org/x.mp4", 2, true); },
       "cannot open video 'https://example.org/x.mp4'"},
      {"missing local file", nullptr, "file:///no/such/video.mp4", {}, "cannot open video 'file:///no/such/video.mp4'"},
  };
  for (const Case& c : cases) {
    notes.clear();
    VideoPlayer* p = Make(c.clip, c.url);
    // The hook runs before Prepare, so the failure is already in place when the player tries to
    // open its source.
    if (c.hook) c.hook(world().System<VideoSystem>());
    p->Prepare();
    EXPECT_FALSE(p->IsPrepared()) << c.what;
    Step();
    EXPECT_FALSE(p->IsPrepared()) << c.what;
    // The stamp equals the count after the step, so the error was raised during Step, not inside
    // Prepare, and only once.
    EXPECT_THAT(notes, testing::ElementsAre("error: " + c.error + "@" + std::to_string(world().FrameCount())))
        << c.what;
    EXPECT_TRUE(LogHas("VideoPlayer on 'Screen': " + c.error)) << c.what;
    p->Play();
    Step(2);
    EXPECT_FALSE(p->IsPlaying()) << c.what;
    // The cases share one VideoSystem, so the mark on "intro" is taken back before the next case.
    world().System<VideoSystem>().SetFailing("intro", false);
  }
}

TEST_F(VideoPlayerTest, PrepareCompletesOnTheNextFrame) {
  VideoPlayer* p = Make("Video/intro");
  p->Prepare();
  // A second request while the first is pending must not raise a second "prepared".
  p->Prepare();
  Step();
  EXPECT_TRUE(p->IsPrepared());
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_DOUBLE_EQ(p->Length(), 2);
  EXPECT_THAT(notes, testing::ElementsAre("prepared@1"));
}

TEST_F(VideoPlayerTest, PlayPreparesThenRunsToTheEnd) {
  VideoPlayer* p = Make("Video/intro");  // 2 s
  p->Play();
  EXPECT_FALSE(p->IsPlaying());
  Step();
  EXPECT_TRUE(p->IsPlaying());
  Step(119);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_NEAR(p->Time(), 119 / 60.0, 1e-6);
  // The first step prepared and started the clip at time 0 and 119 more brought it to 119/60 s.
  // This one makes 120/60 = 2 s, the clip's length, on frame 1 + 120 = 121.
  Step();
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_THAT(notes, testing::ElementsAre("prepared@1", "started@1", "end@121"));
  Step(60);
  EXPECT_EQ(notes.size(), 3u);
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEndEachLoop) {
  VideoPlayer* p = Make(nullptr, "https://example.org/promo.mp4");  // 1.5 s, from its content record
  p->looping = true;
  p->Play();
  // One frame to prepare, then two loops of 1.5 s, 90 frames each, so the ends fall on frames 91
  // and 181.
  Step(1 + 180);
  EXPECT_TRUE(p->IsPlaying());
  EXPECT_THAT(notes, testing::ElementsAre("prepared@1", "started@1", "end@91", "end@181"));
}

TEST_F(VideoPlayerTest, PauseAndStop) {
  VideoPlayer* p = Make("Video/intro");
  p->Play();
  Step(31);
  p->Pause();
  EXPECT_TRUE(p->IsPaused());
  // 200 frames outlast the whole 2 s clip, so a clock that ran on during the pause would show up
  // in Time.
  Step(200);
  EXPECT_NEAR(p->Time(), 0.5, 1e-6);
  p->Play();
  // From 0.5 s, 60 frames lead to 1.5 s, short of the end, so Stop cuts the clip off and no "end"
  // may be noted.
  Step(60);
  EXPECT_TRUE(p->IsPlaying());
  p->Stop();
  EXPECT_FALSE(p->IsPrepared());
  EXPECT_EQ(p->Time(), 0);
  EXPECT_THAT(notes, testing::Not(testing::Contains(testing::StartsWith("end"))));
}

TEST_F(VideoPlayerTest, UrlsOpenByRuleWhenNothingDescribesThem) {
  const auto file = world().Files().DataRoot() / "MoreApps" / "video.mp4";
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << "x";
  world().System<VideoSystem>().defaultUrlLength = 1;
  for (const std::string& url :
       {std::string("https://example.org/anything.mp4"), file.string(), "file://" + file.string()}) {
    notes.clear();
    VideoPlayer* p = Make(nullptr, url);
    p->Play();
    // One frame to prepare and 60 for the default length of 1 s.
    Step(61);
    EXPECT_THAT(notes, testing::ElementsAre(testing::StartsWith("prepared"), testing::StartsWith("started"),
                                            testing::StartsWith("end")))
        << url;
  }
}

TEST_F(VideoPlayerTest, DestroyingThePlayerFromItsEndEventIsSafe) {
  VideoPlayer* p = Make("Video/intro");
  engine::Ref<engine::SceneObject> owner(&p->Owner());
  // Destroys the player while it is still raising this very event. The Ref is captured by value
  // and reads as empty once the object is gone.
  p->LoopPointReached.Add([this, owner](VideoPlayer&) { world().DestroyNow(owner.Get()); });
  p->Play();
  Step(130);
  EXPECT_FALSE(owner);
}

TEST_F(VideoPlayerTest, PlayOnEnableWithAClip) {
  engine::SceneObject* o = world().CreateObject("Intro");
  // Kept inactive until the clip is assigned, so that enabling the component finds something to
  // play.
  o->SetActive(false);
  auto* p = o->AddComponent<VideoPlayer>();
  p->clip = world().GetContent().FindAsset<engine::VideoClip>("Video/intro");
  o->SetActive(true);
  Step();
  EXPECT_TRUE(p->IsPlaying());
  o->SetActive(false);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_FALSE(p->IsPrepared());
}

}  // namespace
