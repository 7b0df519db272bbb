/*
 * Drives the town's disc player, projector, music system, score boards, clocks and level row
 * through a simulated hub and checks what each one shows. A fixture or test builds the object in
 * code, fills its fields and, for the hub entities, then calls SetISystem. Input is simulated by
 * calling entry points such as OnTap or OnHandleInteractee directly, time passes by stepping
 * frames, and the results are read back from fields, scene objects, animator states and the log.
 * Nothing waits on real time, so a delay is pinned down by checking shortly before and shortly
 * after it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Clock.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/entities/ID.h"
#include "game/core/storage/AssetLoader.h"
#include "game/objects/town/BedTimeClock.h"
#include "game/objects/town/DynamicLevels.h"
#include "game/objects/town/IEClock.h"
#include "game/objects/town/IOAnalogClock.h"
#include "game/objects/town/IODvd.h"
#include "game/objects/town/IODvdPlayer.h"
#include "game/objects/town/MusicSystem.h"
#include "game/objects/town/ProjectorPlayer.h"
#include "game/objects/town/ScoreBoard.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IObject;

// Sets the world's local clock to a time of day that then moves on with the frames.
void SetLocalTime(engine::World& world, int hour, int minute, int second) {
  // Only the time of day is replaced; the date stays today's. Both conversions go through the
  // machine's own time zone, so the hour asked for is the local hour wherever the test runs.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // With -1, mktime works out for itself whether daylight saving applies at the new time. The flag
  // copied from the present moment can be wrong for another hour of the same day and would move
  // the result by an hour.
  local.tm_isdst = -1;
  world.LocalClock().SetFixed(std::chrono::system_clock::from_time_t(std::mktime(&local)));
  world.LocalClock().FollowFrames();
}

// A hub whose asset resolver knows the town test bundle (a disc template).
class TownHubTest : public hub_test::HubTest {
 protected:
  // The loader is initialised and given a frame before MakeHub, so the hub is built when the
  // resolver has already been told about its bundle. A derived SetUp has to call this one first,
  // as its objects need the hub.
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/towntest"};
    loader->Init();
    Step();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // Takes 60 frames as one second. Adding 0.5 before the cast rounds to the nearest frame: a
  // product such as 1.9f * 60 may land just under 114, and plain truncation would then lose a
  // frame.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // An animator with the states "idle", "anim0", "anim1" and the bool "isDvdPresent".
  engine::Animator* AddAnimator(engine::SceneObject& object) {
    // The controller is built on first use and shared by every animator of the test; the fixture
    // owns it and hands out a raw pointer. Its states have no transitions, so a state change seen
    // by a test comes from the object playing that state, not from the controller moving on by
    // itself.
    if (!controller_) {
      controller_ = std::make_unique<engine::AnimatorController>();
      controller_->Read(nlohmann::json::parse(R"({"parameters": [{"name": "isDvdPresent", "type": "bool"}],
          "layers": [{"name": "Base", "states": [{"name": "idle", "length": 1}, {"name": "anim0", "length": 1},
          {"name": "anim1", "length": 1}]}]})"),
                        world(), "town controller");
    }
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controller_.get());
    return animator;
  }
  // Looks at layer 0, the only layer in the controller above.
  static std::string StateOf(engine::Animator* animator) { return animator->GetCurrentStateInfo(0).name; }
  bool Running(engine::RoutineHandle handle) { return world().Routines().IsRunning(handle); }
  AssetLoader* loader = nullptr;

 private:
  std::unique_ptr<engine::AnimatorController> controller_;
};

// Owns the clips and remembers the player and screen built last. A test inserts a disc by calling
// OnHandleInteractee itself, so where the disc stands does not decide whether it goes in.
class DvdPlayerTest : public TownHubTest {
 protected:
  void SetUp() override {
    TownHubTest::SetUp();
    film = MakeClip("Cartoon", false);
    broken = MakeClip("Scratched", true);
  }
  engine::VideoClip* MakeClip(const char* name, bool fails) {
    // Each clip is held by its own pointer, so it keeps its address when the vector grows; film,
    // broken and the clips given to discs stay valid after later calls.
    clips.push_back(std::make_unique<engine::VideoClip>());
    clips.back()->length = 30;
    clips.back()->fails = fails;
    clips.back()->SetIdentity(name, "");
    return clips.back().get();
  }
  // The tray argument is the starting state: 0 is closed, 1 is open. Each call points player and
  // screen at the new objects, so a test that builds a second player must be finished with the
  // first.
  IODvdPlayer* MakePlayer(int tray) {
    player = AddEntity<IODvdPlayer>("DvdPlayer", {0, 0, 0});
    engine::SceneObject& owner = player->Owner();
    player->animator = AddAnimator(owner);
    player->totalStates = 2;
    player->currentState = tray;
    player->content = world().CreateObject("Slot", &owner);
    player->content->transform().SetLocalPosition({0.5f, 0.2f, 0});
    player->videoPlayer = world().CreateObject("Video", &owner)->AddComponent<engine::VideoPlayer>();
    // With this off, a video found playing was started by the code under test and not by its
    // object being switched on.
    player->videoPlayer->playOnEnable = false;
    screen = world().CreateObject("Screen", &owner)->AddComponent<engine::RawImage>();
    player->image = screen;
    player->delay = 0.5f;
    player->SetISystem(hub);
    return player;
  }
  // A null clip is allowed and gives a disc without a film.
  IODvd* MakeDisc(engine::VideoClip* clip, engine::Vec3 at = {3, 0, 0}) {
    IODvd* disc = AddEntity<IODvd>("Disc", at);
    disc->clipToPlay = clip;
    disc->SetISystem(hub);
    return disc;
  }
  // Reads the active flag of the screen's object. A disco disc and the projector switch off the
  // image component instead, which the tests check with Enabled().
  bool ScreenShown() const { return screen->Owner().ActiveSelf(); }

  std::vector<std::unique_ptr<engine::VideoClip>> clips;
  engine::VideoClip* film = nullptr;
  engine::VideoClip* broken = nullptr;
  IODvdPlayer* player = nullptr;
  engine::RawImage* screen = nullptr;
};

// The refusals are tried while the player is empty. Taking a disc then closes the tray by itself,
// 1 to 0, and locks the disc in: it becomes static and a child of content.
TEST_F(DvdPlayerTest, ADiscGoesOnlyIntoTheOpenTrayAndItsFilmShowsAfterTheDelay) {
  MakePlayer(0);
  IODvd* disc = MakeDisc(film);
  EXPECT_EQ(disc->id, Core::ID::DVD);
  EXPECT_TRUE(disc->onReleaseFilter.IsMatch(Core::ID::DVDPLAYER));
  EXPECT_FALSE(player->OnHandleInteractee(disc)) << "a closed tray takes nothing";
  player->currentState = 1;
  auto* prop = AddEntity<IObject>("Prop", {3, 0, 0});
  prop->SetISystem(hub);
  EXPECT_FALSE(player->OnHandleInteractee(prop)) << "only discs go in";
  // Hidden by hand, so that a screen seen later was shown by the player.
  screen->Owner().SetActive(false);
  ASSERT_TRUE(player->OnHandleInteractee(disc));
  EXPECT_EQ(player->dvd.Get(), disc);
  EXPECT_EQ(player->currentState, 0);
  EXPECT_TRUE(disc->IsStatic());
  EXPECT_TRUE(player->Animator()->GetBool("isDvdPresent"));
  EXPECT_EQ(disc->Owner().Parent(), player->content.Get());
  // Three frames are enough to prepare the clip but lie well inside the delay of 0.5 s, which is
  // 30 frames. The 36 frames that follow bring the total to 39, past the delay.
  Step(3);
  EXPECT_TRUE(player->videoPlayer->IsPrepared());
  EXPECT_FALSE(ScreenShown()) << "the picture waits for the delay";
  Seconds(0.6f);
  EXPECT_TRUE(ScreenShown());
  EXPECT_TRUE(player->videoPlayer->IsPlaying());
}

// The tap with the tray closed hides the screen and frees the disc before the tray opens; the
// next tap with the disc still inside closes it and plays the film again.
TEST_F(DvdPlayerTest, TapsOpenTheTrayHidingTheScreenAndCloseItPlayingAgain) {
  // Starts open because a closed tray refuses discs. Inserting the disc closes it, so the first
  // tap below is the opening one.
  MakePlayer(1);
  IODvd* disc = MakeDisc(film);
  ASSERT_TRUE(player->OnHandleInteractee(disc));
  Seconds(1);
  ASSERT_TRUE(ScreenShown());

  EXPECT_TRUE(player->OnTap({0, 0}, 0));
  EXPECT_EQ(player->currentState, 1);
  // No frame is stepped after the tap, so hiding the screen and freeing the disc must both happen
  // within OnTap.
  EXPECT_FALSE(ScreenShown());
  EXPECT_FALSE(disc->IsStatic()) << "the disc can be taken out";
  EXPECT_FALSE(player->Animator()->GetBool("isDvdPresent"));

  EXPECT_TRUE(player->OnTap({0, 0}, 0));
  EXPECT_EQ(player->currentState, 0);
  EXPECT_TRUE(disc->IsStatic());
  Seconds(1);
  EXPECT_TRUE(ScreenShown());
}

// A film without a clip, or whose clip cannot be prepared, ends at once with no screen, logged
// once, instead of waiting (and logging) frame after frame.
TEST_F(DvdPlayerTest, AFilmWithoutAPlayableClipEndsAtOnceLoggedOnce) {
  struct Case {
    const char* what;
    bool clip;
    const char* logged;
  };
  // The clip flag chooses between no clip at all and the broken one; neither can play, and each
  // has its own log text.
  const Case cases[] = {{"no clip", false, "no clip to play"}, {"a failing clip", true, "could not be prepared"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world().GetLog().Clear();
    MakePlayer(1);
    screen->Owner().SetActive(false);
    ASSERT_TRUE(player->OnHandleInteractee(MakeDisc(c.clip ? broken : nullptr)));
    // Two seconds are 120 frames, four times the player's delay. A routine that kept trying would
    // still be running by then or would have logged more than once.
    Seconds(2);
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(Running(player->videoRoutine));
    EXPECT_EQ(world().GetLog().Count(c.logged), 1);
    // The inserted disc is a child of the player's content and goes with it, so the next case
    // begins with a new player, a new disc and a cleared log.
    world().Destroy(&player->Owner());
  }
}

// For a disco disc the tray state decides what OnDVDInserted does: closed turns the picture off
// and the lights on, open turns the lights off again. The method is reached once as a message by
// name and once as a direct call.
TEST_F(DvdPlayerTest, ADiscoDiscLightsUpInsteadOfAPicture) {
  MakePlayer(1);
  player->discoAnim = AddAnimator(*world().CreateObject("Lights", &player->Owner()));
  engine::SceneObject* glow = world().CreateObject("Glow", &player->Owner());
  player->discoAlpha = glow->AddComponent<engine::SpriteRenderer>();
  glow->SetActive(false);
  IODvd* disc = MakeDisc(film);
  disc->isDiscoDisk = true;
  ASSERT_TRUE(player->OnHandleInteractee(disc));
  player->OnMessage("OnDVDInserted", {});
  EXPECT_FALSE(screen->Enabled());
  EXPECT_EQ(StateOf(player->discoAnim.Get()), "anim1");
  // The glow is still dark after 84 frames and lit after 96, so its own delay ends between 1.4 and
  // 1.6 seconds.
  Seconds(1.4f);
  EXPECT_FALSE(glow->ActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(glow->ActiveSelf());
  // The state is set directly instead of by a tap, so the lights going out can only be the work of
  // OnDVDInserted.
  player->currentState = 1;
  player->OnDVDInserted();
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_EQ(StateOf(player->discoAnim.Get()), "anim0");
}

// The record keeps the tray and the disc inside; the disc comes back inside whatever the tray:
// playing behind a closed one, still in an open one. Saved again, the record is the same.
TEST_F(DvdPlayerTest, TheTrayAndTheDiscInsideComeBackAsSaved) {
  for (int tray : {0, 1}) {
    SCOPED_TRACE(tray);
    MakePlayer(1);
    auto* disc = dynamic_cast<IODvd*>(hub->GenerateIObject({{"guid", "town-disc"}, {"pos_x", "3"}, {"pos_y", "0"}, {"pos_z", "0"}}));
    ASSERT_NE(disc, nullptr);
    disc->clipToPlay = film;
    ASSERT_TRUE(player->OnHandleInteractee(disc));
    // Inserting the disc has left the tray at 0, so only the open case needs a tap. The disc stays
    // inside, no longer static.
    if (tray == 1) player->OnTap({0, 0}, 0);
    Seconds(1);
    const nlohmann::ordered_json saved = player->ToJSON(nlohmann::ordered_json::object());
    EXPECT_EQ(saved["name"], "DvdPlayer");
    EXPECT_EQ(saved["state"], std::to_string(tray));
    ASSERT_TRUE(saved.contains(IODvdPlayer::ChildKey));
    EXPECT_EQ(saved["child"]["guid"], "town-disc");
    world().Destroy(&player->Owner());
    // Destroy is given a frame to take effect, so the old player and disc are out of the way
    // before the record brings back a disc with the same guid.
    Step();

    // The new player starts in the opposite state, so a tray that matches the record must have
    // been set by FromJSON and not left over from construction.
    MakePlayer(tray == 0 ? 1 : 0);
    player->FromJSON(nlohmann::json(saved));
    IODvd* back = player->dvd.Get();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Owner().Parent(), player->content.Get());
    EXPECT_EQ(player->currentState, tray);
    EXPECT_EQ(back->IsStatic(), tray == 0);
    // The flag is expected for both trays here, although a tap that opens the tray clears it: a
    // restored disc counts as present even in an open tray.
    EXPECT_TRUE(player->Animator()->GetBool("isDvdPresent"));
    // An ordered_json keeps its keys in insertion order, so comparing the dumps checks the order
    // of the fields as well as their values.
    EXPECT_EQ(player->ToJSON(nlohmann::ordered_json::object()).dump(), saved.dump());
    world().Destroy(&player->Owner());
    Step();
  }
}

TEST_F(DvdPlayerTest, AProjectorPlaysTheDiscsClipBehindAClosedTrayAndStopsOtherwise) {
  MakePlayer(1);
  auto* projector = world().CreateObject("Projector", &hub->Owner())->AddComponent<ProjectorPlayer>();
  projector->videoPlayer = world().CreateObject("ProjectorVideo", &projector->Owner())->AddComponent<engine::VideoPlayer>();
  projector->videoPlayer->playOnEnable = false;
  projector->image = world().CreateObject("Wall", &projector->Owner())->AddComponent<engine::RawImage>();
  projector->clipOne = MakeClip("Logo", false);
  projector->clipTwo = film;
  player->projector = projector;
  Step();
  // The frame above let the projector gather its two clips into a list, the logo at index 0 and
  // the film at index 1.
  EXPECT_EQ(projector->clipInfos.size(), 2u);
  EXPECT_TRUE(world().GetLog().Contains("Projector Init Hua with Logo and Cartoon"));
  EXPECT_FALSE(projector->image->Enabled());

  IODvd* disc = MakeDisc(film);
  // Counts from zero, so 1 picks clipTwo, the film.
  disc->clipID = 1;
  ASSERT_TRUE(player->OnHandleInteractee(disc));
  // Called by hand after the tray has closed, and again below after a tap has opened it. Each call
  // looks at the tray afresh: 0 plays the disc's clip on the wall, 1 stops the video, hides the
  // image and clears the clip.
  player->OnDVDInserted();
  Step(3);
  EXPECT_EQ(projector->currentClip.Get(), film);
  EXPECT_TRUE(projector->image->Enabled());
  EXPECT_TRUE(projector->videoPlayer->IsPlaying());
  player->OnTap({0, 0}, 0);
  player->OnDVDInserted();
  EXPECT_FALSE(projector->image->Enabled());
  EXPECT_FALSE(projector->videoPlayer->IsPlaying());
  EXPECT_EQ(projector->videoPlayer->clip.Get(), nullptr);
}

class MusicSystemTest : public TownHubTest {
 protected:
  // The track counts for pictures and sounds are separate so that a test can leave one short. Both
  // vectors grow with every call, so pictures[i] and sounds_[i] match track i only for the first
  // system built in a test.
  MusicSystem* MakeSystem(int tracks, int sounds) {
    auto* system = AddEntity<MusicSystem>("Music", {0, 0, 0});
    for (int i = 0; i < tracks; ++i) {
      pictures.push_back(engine::Sprite::CreateSolid(world(), {0.1f * static_cast<float>(i), 0, 0, 1}, 4, 4));
      system->sp.emplace_back(pictures.back());
    }
    for (int i = 0; i < sounds; ++i) {
      sounds_.push_back(std::make_unique<engine::AudioClip>());
      sounds_.back()->length = 10;
      system->audios.emplace_back(sounds_.back().get());
    }
    system->body = world().CreateObject("Body", &system->Owner());
    system->body->AddComponent<engine::SpriteRenderer>();
    system->music = world().CreateObject("Speaker", &system->Owner());
    source = system->music->AddComponent<engine::AudioSource>();
    system->particals = world().CreateObject("Notes", &system->Owner());
    AddAnimator(system->Owner());
    system->SetISystem(hub);
    return system;
  }
  std::vector<engine::Sprite*> pictures;
  std::vector<std::unique_ptr<engine::AudioClip>> sounds_;
  engine::AudioSource* source = nullptr;
};

// Five tracks: taps step 1, 2, 3 (the silent one), 4, 0; a tap before the next track has started
// is not taken.
TEST_F(MusicSystemTest, TapsStepThroughTheTracksAndTrackThreeIsSilent) {
  MusicSystem* system = MakeSystem(5, 5);
  EXPECT_EQ(source->clip.Get(), sounds_[0].get());
  for (int expected : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(expected);
    EXPECT_TRUE(system->OnTap({0, 0}, 0));
    EXPECT_FALSE(system->TouchCollider()->Enabled()) << "no taps until the track changes";
    // The change falls between 1.9 s, 114 frames, and 2.1 s, 126 frames. The index moves only
    // then, not at the tap.
    Seconds(1.9f);
    EXPECT_NE(system->index, expected);
    Seconds(0.2f);
    EXPECT_EQ(system->index, expected);
    EXPECT_TRUE(system->TouchCollider()->Enabled());
    EXPECT_EQ(system->body->GetComponent<engine::SpriteRenderer>()->GetSprite(), pictures[expected]);
    // The silent track still gets its own clip; the silence comes from muting the source, which
    // has to be undone for track 4.
    EXPECT_EQ(source->clip.Get(), sounds_[expected].get());
    EXPECT_EQ(source->mute, expected == 3);
    EXPECT_EQ(system->particals->ActiveSelf(), expected != 3);
    EXPECT_EQ(StateOf(system->Owner().GetComponent<engine::Animator>()), expected == 3 ? "idle" : "anim0");
  }
}

// Content without a picture or a sound for a track is logged once; that part of the track is left
// as it is.
TEST_F(MusicSystemTest, MissingPicturesOrSoundsAreLoggedOnceAndLeftAlone) {
  struct Case {
    const char* what;
    int tracks, sounds;
  };
  for (const Case& c : {Case{"no pictures", 0, 2}, Case{"sounds short", 3, 1}}) {
    SCOPED_TRACE(c.what);
    world().GetLog().Clear();
    MusicSystem* system = MakeSystem(c.tracks, c.sounds);
    // Waiting 2.1 s after each tap lets the track change go through, so three changes in a row
    // have the chance to log the same gap again.
    for (int i = 0; i < 3; ++i) {
      system->OnTap({0, 0}, 0);
      Seconds(2.1f);
    }
    EXPECT_EQ(world().GetLog().Count("what is missing is not shown"), 1);
    world().Destroy(&system->Owner());
    Step();
  }
}

class ScoreBoardTest : public TownHubTest {
 protected:
  // The animator is only added to the board's object; the board fills in its anim field itself,
  // and Mood reads it from there.
  ScoreBoard* MakeBoard(const char* name) {
    auto* board = AddEntity<ScoreBoard>(name, {0, 0, 0});
    board->scoreText = world().CreateObject("Score", &board->Owner())->AddComponent<engine::Text>();
    AddAnimator(board->Owner());
    return board;
  }
  // Both boards are linked to each other before either one gets the hub, so neither finds its
  // opponent missing.
  void Pair() {
    a = MakeBoard("A");
    b = MakeBoard("B");
    a->opponentScoreBoard = b;
    b->opponentScoreBoard = a;
    a->SetISystem(hub);
    b->SetISystem(hub);
  }
  static std::string Mood(ScoreBoard* board) { return StateOf(board->anim.Get()); }
  ScoreBoard* a = nullptr;
  ScoreBoard* b = nullptr;
};

// Taps in turn; after each, the side in the lead is happy ("anim0") and the other sad ("anim1").
// A side retaking the lead turns happy again (A 1-0, B 1-2, A 3-2).
TEST_F(ScoreBoardTest, TheSideInTheLeadIsHappyEvenAfterRetakingIt) {
  Pair();
  struct Tap {
    char side;
    int scoreA, scoreB;
    const char* moodA;
    const char* moodB;
  };
  // A draw changes no mood: at 1-1 A stays happy from its earlier lead, and at 2-2 B does. Only
  // passing the other side swaps them.
  const Tap taps[] = {
      {'A', 1, 0, "anim0", "anim1"}, {'B', 1, 1, "anim0", "anim1"}, {'B', 1, 2, "anim1", "anim0"},
      {'A', 2, 2, "anim1", "anim0"}, {'A', 3, 2, "anim0", "anim1"},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(testing::Message() << t.side << " to " << t.scoreA << "-" << t.scoreB);
    EXPECT_TRUE((t.side == 'A' ? a : b)->OnTap({0, 0}, 0));
    EXPECT_EQ(a->currentScore, t.scoreA);
    EXPECT_EQ(b->currentScore, t.scoreB);
    EXPECT_EQ(a->scoreText->text, std::to_string(t.scoreA));
    EXPECT_EQ(Mood(a), t.moodA);
    EXPECT_EQ(Mood(b), t.moodB);
  }
}

TEST_F(ScoreBoardTest, FifteenWrapsToZeroAndTheLeadTurns) {
  Pair();
  // Sets up a lead of 15 to 3 without fifteen taps. The next tap wraps A to 0, and 0 against 3
  // hands the lead, the flag and the happy mood to B, though B was never tapped.
  a->currentScore = 15;
  a->isWinnig = true;
  b->currentScore = 3;
  EXPECT_TRUE(a->OnTap({0, 0}, 0));
  EXPECT_EQ(a->scoreText->text, "0");
  EXPECT_EQ(Mood(a), "anim1");
  EXPECT_EQ(Mood(b), "anim0");
  EXPECT_FALSE(a->isWinnig);
  EXPECT_TRUE(b->isWinnig);
}

// Three taps must still count to 3, with the missing opponent reported for the first of them or
// earlier and not once per tap.
TEST_F(ScoreBoardTest, ABoardWithoutAnOpponentCountsAndLogsOnce) {
  ScoreBoard* alone = MakeBoard("Alone");
  alone->SetISystem(hub);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(alone->OnTap({0, 0}, 0));
  EXPECT_EQ(alone->currentScore, 3);
  EXPECT_EQ(world().GetLog().Count("no opponent board"), 1);
}

// Needs no world, because TextAt works from the hour and minute alone. Hours run 0 to 11 in each
// half of the day, so midnight and noon both show 00, and 13:05 becomes 01 : 05 pm.
TEST(BedTimeClockTest, ShowsTheHourZeroToElevenWithAmOrPm) {
  struct Case {
    int hour, minute;
    const char* shown;
  };
  const Case cases[] = {{0, 30, "00 : 30 am"}, {12, 30, "00 : 30 pm"}, {13, 5, "01 : 05 pm"},
                        {9, 59, "09 : 59 am"}, {23, 10, "11 : 10 pm"}, {11, 0, "11 : 00 am"}};
  for (const Case& c : cases) EXPECT_EQ(BedTimeClock::TextAt(c.hour, c.minute), c.shown) << c.hour << ":" << c.minute;
}

// Adds nothing to the town hub; it gives the clock tests a suite name of their own.
class ClocksTest : public TownHubTest {};

// The labels read the local clock: the digital one every fixed step, the bedside one after 1 s.
TEST_F(ClocksTest, TheLabelsShowTheLocalTime) {
  // Starting at second 0 leaves almost a whole minute before the minute changes, so the 1.1 s
  // stepped below cannot turn 9:05 into 9:06.
  SetLocalTime(world(), 9, 5, 0);
  auto* digital = world().CreateObject("Digital", &hub->Owner())->AddComponent<IEClock>();
  digital->timer = world().CreateObject("DigitalLabel", &digital->Owner())->AddComponent<engine::Text>();
  auto* bedside = world().CreateObject("Bedside", &hub->Owner())->AddComponent<BedTimeClock>();
  bedside->label = world().CreateObject("BedsideLabel", &bedside->Owner())->AddComponent<engine::Text>();
  Step(2);
  // The digital clock does not pad its numbers, while the bedside one writes two digits for each.
  // The bedside label is still empty here, as its first second has not passed.
  EXPECT_EQ(digital->timer->text, "9:5");
  EXPECT_EQ(bedside->label->text, "");
  Seconds(1.1f);
  EXPECT_EQ(bedside->label->text, "09 : 05 am");
}

// Started at 10:10 with every hand at 0 degrees, the hands turn at most 0.7 degrees a frame: the
// minute hand's 60 degrees take 86 frames.
TEST_F(ClocksTest, TheAnalogHandsSweepToTheTimeAtMostPointSevenDegreesAFrame) {
  SetLocalTime(world(), 10, 10, 0);
  auto* clock = AddEntity<IOAnalogClock>("WallClock", {0, 0, 0});
  clock->minutes = world().CreateObject("Minutes", &clock->Owner());
  clock->hours = world().CreateObject("Hours", &clock->Owner());
  clock->SetISystem(hub);
  EXPECT_EQ(clock->id, Core::ID::CLOCK);
  EXPECT_TRUE(clock->onReleaseFilter.IsEmpty());
  // Ten minutes at 6 degrees each is 60 degrees from the hand's start.
  const engine::Quat minuteTarget = IOAnalogClock::MinutesTarget(10);
  int frames = 0;
  float last = engine::Quat::Angle(clock->minutes->transform().Rotation(), minuteTarget);
  EXPECT_NEAR(last, 60, 0.01);
  // UpdateClock is called without stepping the world, so the clock stays at 10:10 and the target
  // holds still. The limit of 200 ends the loop if the hand ever stalls.
  while (engine::Quat::Angle(clock->minutes->transform().Rotation(), minuteTarget) > 0.01f && frames < 200) {
    clock->UpdateClock();
    const float now = engine::Quat::Angle(clock->minutes->transform().Rotation(), minuteTarget);
    EXPECT_LE(last - now, 0.7f + 1e-3f);
    last = now;
    ++frames;
  }
  // 85 calls turn the hand 85 * 0.7 = 59.5 degrees, and the 86th covers the last 0.5.
  EXPECT_EQ(frames, 86);
}

// Four buttons on a camera 20 units wide stand at local x -5, 0, 5, 10, their bottoms on the line.
TEST_F(ClocksTest, ALevelRowSpreadsItsButtonsAcrossTheCamera) {
  hub->cameraSize = {20, 10};
  auto* row = AddEntity<DynamicLevels>("Levels", {0, 0, 0});
  row->baseLine = {0, -1, 0};
  for (int i = 0; i < 4; ++i) {
    // The buttons begin at the same spot, 3 units up, so both their spread and their height must
    // come from the row.
    auto* button = AddEntity<IObject>(fmt::format("Level{}", i), {0, 3, 0}, &row->Owner());
    button->SetISystem(hub);
    row->levels.emplace_back(button);
  }
  row->SetISystem(hub);
  Step(2);
  // The spacing is 20 / 4 = 5, and the first button stands one step in from the left edge: -10 + 5
  // * (i + 1).
  const float xs[] = {-5, 0, 5, 10};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(row->levels[i]->LocalPosition().x, xs[i], 1e-4);
    EXPECT_NEAR(row->levels[i]->Bottom(), -1, 1e-4);
  }
}

}  // namespace
