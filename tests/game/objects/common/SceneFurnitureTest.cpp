/*
 * Exercises a switch that moves queued objects to another hub, a player that steps the room's
 * music through its clips, and a clock with hands and a label. Each has a fixture of its own. The
 * switch and the player get their fields first and are then bound to a hub with SetISystem, while
 * the clock needs only the world and its local clock. Taps, drops and switches are called
 * directly, and Step runs the frames in which their delayed effects appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Text.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/common/IOBGMPlayer.h"
#include "game/objects/common/IOSceneSwitch.h"
#include "game/objects/common/LiveTime.h"
#include "support/HubWorld.h"

namespace {

using _Brindlewood::Scripts::LiveTime;
using Core::Entities::IOBGMPlayer;
using Core::Entities::IOSceneSwitch;
using Core::Entities::IOSimple;

// A location in two parts: this part's hub at the origin, the store's hub 100 units to the right
// with its spawn point, each with a floor.
class SceneSwitchTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    here = MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
    there = hub_test::MakeHubObject(world(), {.camera = false, .name = "Storeroom"});
    there->Owner().transform().SetPosition({100, 0, 0});
    // The fixture's hub points at the store while its floor is added, so that the floor goes to
    // the store's part. It is set back below, because the tests work in this part.
    hub = there;
    AddMainGround({100, -3, 0}, hub_test::GroundSize{24, 4, 4}, "StoreGround");
    spawn = world().CreateObject("Spawn", &there->Owner());
    // The spawn point is 2 to the right of the store's hub. Parcels land up to 2 to its left, so
    // between 100 and 102.
    spawn->transform().SetPosition({102, 0, 0});
    hub = here;
  }
  IOSceneSwitch* MakeSwitch(engine::Vec3 at = {0, 0, 0}) {
    auto* chute = AddEntity<IOSceneSwitch>("Chute", at);
    chute->targetScene = there;
    chute->spawnPoint = spawn;
    chute->SetISystem(here);
    return chute;
  }
  IOSimple* MakeParcel(const std::string& name, engine::Vec3 at) {
    auto* parcel = AddEntity<IOSimple>(name, at);
    parcel->SetISystem(here);
    return parcel;
  }
  Core::Systems::InteractiveSystem* here = nullptr;
  Core::Systems::InteractiveSystem* there = nullptr;
  engine::SceneObject* spawn = nullptr;
};

TEST_F(SceneSwitchTest, QueuedParcelsLandAroundTheSpawnPointOfTheOtherPartAndTheQueueEmpties) {
  auto* chute = MakeSwitch();
  EXPECT_TRUE(chute->IsStatic());
  std::vector<IOSimple*> parcels;
  for (int i = 0; i < 3; ++i) {
    parcels.push_back(MakeParcel(fmt::format("Parcel{}", i), {static_cast<float>(i) - 1, -2, -1}));
    // Sending only puts the parcel in the queue. Nothing changes hub until Switch is called.
    chute->SendParcel(parcels.back());
  }
  chute->Switch();
  EXPECT_TRUE(chute->parcels.empty());
  Step(60);
  for (IOSimple* parcel : parcels) {
    SCOPED_TRACE(parcel->Owner().Name());
    EXPECT_EQ(parcel->GetISystem(), there);
    EXPECT_TRUE(parcel->Owner().IsDescendantOf(there->Owner()));
    const engine::Vec3 p = parcel->Position();
    EXPECT_GE(p.x, 100) << "at most 2 left of the spawn point";
    EXPECT_LE(p.x, 102);
    EXPECT_LE(std::abs(p.y - 0), 4.5f) << "dropped onto the store's floor below the spawn point";
  }
  chute->Switch();
  for (IOSimple* parcel : parcels) EXPECT_EQ(parcel->GetISystem(), there) << "a second switch moves nothing";
}

TEST_F(SceneSwitchTest, AParcelIsQueuedOnceAndTheSwitchNeverSendsItself) {
  auto* chute = MakeSwitch();
  IOSimple* parcel = MakeParcel("Parcel", {-1, -2, -1});
  // Of these four calls only the first adds an entry: the repeat, the switch itself and the null
  // are all ignored.
  chute->SendParcel(parcel);
  chute->SendParcel(parcel);
  chute->SendParcel(chute);
  chute->SendParcel(nullptr);
  ASSERT_EQ(chute->parcels.size(), 1u);
  chute->Switch();
  EXPECT_EQ(parcel->GetISystem(), there);
  EXPECT_EQ(chute->GetISystem(), here);
}

TEST_F(SceneSwitchTest, AParcelThrownAwayOrDestroyedSinceItWasQueuedStaysWhereItWent) {
  auto* chute = MakeSwitch();
  IOSimple* binned = MakeParcel("Binned", {-1, -2, -1});
  IOSimple* gone = MakeParcel("Gone", {-2, -2, -1});
  IOSimple* kept = MakeParcel("Kept", {-3, -2, -1});
  for (IOSimple* parcel : {binned, gone, kept}) chute->SendParcel(parcel);
  // An inactive object stands for one that was thrown away. The other parcel is destroyed at once,
  // so the queue holds a dead reference when Switch runs. Neither may keep the third parcel from
  // being sent.
  binned->Owner().SetActive(false);
  world().DestroyNow(&gone->Owner());
  chute->Switch();
  EXPECT_EQ(binned->GetISystem(), here);
  EXPECT_FALSE(binned->Owner().IsDescendantOf(there->Owner()));
  EXPECT_EQ(kept->GetISystem(), there);
  EXPECT_TRUE(chute->parcels.empty());
}

TEST_F(SceneSwitchTest, AParcelStillUnderAFingerWaitsForTheNextSwitch) {
  auto* chute = MakeSwitch();
  IOSimple* parcel = MakeParcel("Parcel", {-3, -2, -1});
  // Frames are run around the press so that the input is processed and the parcel is really
  // selected before it is queued.
  Step(2);
  Press(0, hub_test::ScreenOf({-3, -2}));
  Step(2);
  ASSERT_TRUE(parcel->IsSelected());
  chute->SendParcel(parcel);
  chute->Switch();
  EXPECT_EQ(parcel->GetISystem(), here) << "its pointer belongs to this part's input";
  // A held parcel stays in the queue instead of being dropped from it, so the next Switch can send
  // it without another SendParcel.
  ASSERT_EQ(chute->parcels.size(), 1u);
  Release(0, hub_test::ScreenOf({-3, -2}));
  Step(2);
  ASSERT_FALSE(parcel->IsSelected());
  chute->Switch();
  EXPECT_EQ(parcel->GetISystem(), there);
  EXPECT_TRUE(chute->parcels.empty());
}

TEST_F(SceneSwitchTest, AChuteSendsWhatIsDroppedOnItAndAPlainSwitchRefusesIt) {
  for (bool sendOnDrop : {true, false}) {
    SCOPED_TRACE(sendOnDrop);
    auto* chute = MakeSwitch({4, -1, 0});
    // Release filters are matched against the id, so this makes the switch count as a basket when
    // the parcel is let go over it.
    chute->id = Core::ID::BASKET;
    chute->sendOnDrop = sendOnDrop;
    IOSimple* parcel = MakeParcel("Parcel", {4, -1, -1});
    Step(2);
    parcel->OnReleased();
    EXPECT_EQ(parcel->GetISystem(), here) << "the switch delivers after the drop has ended";
    // The delivery comes some frames after OnReleased, which is why the hub is checked both before
    // and after this wait.
    Step(30);
    EXPECT_EQ(parcel->GetISystem(), sendOnDrop ? there : here);
    EXPECT_TRUE(chute->parcels.empty());
    // Both objects are removed at once, because the second round puts its own in the same place.
    world().DestroyNow(&parcel->Owner());
    world().DestroyNow(&chute->Owner());
  }
}

// A music player with two clips of its own in a room whose hub plays the room's music.
class MusicPlayerTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    // The fixture owns the clips, while the audio source and the player get plain pointers to
    // them. The clips therefore have to stay in this list as long as either is in use.
    for (const char* name : {"Song1", "Song2", "RoomSong"}) {
      clips.push_back(std::make_unique<engine::AudioClip>());
      clips.back()->length = 30;
      clips.back()->SetIdentity(name, "");
    }
  }
  // The room's music is added to the hub before the player is bound, so the player can find it
  // then. Without it the music pointer stays null, and Playing must not be called.
  IOBGMPlayer* MakePlayer(bool withMusic) {
    if (withMusic) {
      music = hub->Owner().AddComponent<engine::AudioSource>();
      music->clip = clips[2].get();
      music->loop = true;
      music->Play();
    }
    auto* player = AddEntity<IOBGMPlayer>("Radio", {0, 0, 0});
    player->audioClips = {clips[0].get(), clips[1].get()};
    notes = world().CreateObject("Notes", &player->Owner());
    player->music = notes;
    player->SetISystem(hub);
    return player;
  }
  std::string Playing() const {
    if (!music->IsPlaying()) return "off";
    return music->clip ? music->clip->Name() : "none";
  }
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::AudioSource* music = nullptr;
  engine::SceneObject* notes = nullptr;
};

TEST_F(MusicPlayerTest, TapsStepThroughItsClipsAnOffPlaceAndTheRoomsMusic) {
  IOBGMPlayer* player = MakePlayer(true);
  // The player was given two clips, and binding brings the list to four places: its own two, an
  // off place and the room's song.
  EXPECT_EQ(player->audioClips.size(), 4u);
  EXPECT_TRUE(notes->ActiveSelf());
  // The index starts at 0, so the taps lead to places 1, 2, 3, back to 0 and then 1. That last
  // place is why the record below holds the state "1".
  const char* expected[] = {"Song2", "off", "RoomSong", "Song1", "Song2"};
  for (const char* shown : expected) {
    SCOPED_TRACE(shown);
    EXPECT_TRUE(player->OnTap({0, 0}, 0));
    Step();
    EXPECT_EQ(Playing(), shown);
    EXPECT_EQ(notes->ActiveSelf(), std::string(shown) != "off");
  }

  const nlohmann::ordered_json record = player->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  EXPECT_EQ(record["name"], "Radio");
  // Moved away from the saved place first, so that the 1 seen after FromJSON can only come from
  // the record.
  player->clipIndex = 3;
  player->FromJSON(record);
  EXPECT_EQ(player->clipIndex, 1);
  EXPECT_EQ(Playing(), "Song2") << "reading the record plays nothing";
  // Past the end, below zero and not a number: each leaves the index as it was.
  for (const nlohmann::json& bad : {nlohmann::json("7"), nlohmann::json("-1"), nlohmann::json("loud")}) {
    player->FromJSON({{"state", bad}});
    EXPECT_EQ(player->clipIndex, 1) << bad.dump();
  }
  EXPECT_TRUE(LogHas("is no place of its 4 clips"));
}

TEST_F(MusicPlayerTest, WithoutTheRoomsMusicSourceTapsAreNotHandled) {
  IOBGMPlayer* player = MakePlayer(false);
  EXPECT_FALSE(player->OnTap({0, 0}, 0));
  EXPECT_EQ(player->clipIndex, 0);
}

// The clock reads the world's local clock, set here to a local time of day.
class LiveTimeTest : public testing_support::WorldTest {
 protected:
  void SetLocalTime(int hour, int minute, int second) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A value of -1 lets mktime work out whether daylight saving time applies on the current day,
    // so the hour stays the one asked for.
    local.tm_isdst = -1;
    world().LocalClock().SetFixed(std::chrono::system_clock::from_time_t(std::mktime(&local)));
    // The clock is first fixed at the chosen time and then advances with the frames, so Step moves
    // it by a known amount.
    world().LocalClock().FollowFrames();
  }
  LiveTime* MakeClock(bool analogue) {
    engine::SceneObject* face = world().CreateObject("Clock");
    label = world().CreateObject("Label", face)->AddComponent<engine::Text>();
    minute = world().CreateObject("MinuteHand", face);
    hour = world().CreateObject("HourHand", face);
    auto* clock = face->AddComponent<LiveTime>();
    clock->text = label;
    clock->isAnalogue = analogue;
    clock->minuteHand.hand = minute;
    clock->hourHand.hand = hour;
    // Only the hour hand gets an offset, so the minute hand's expected angle has no such term.
    clock->hourHand.offsetAngle = 10;
    return clock;
  }
  static float Turn(engine::SceneObject* hand) { return hand->transform().LocalRotation().EulerAngles().z; }
  // Turns seconds into frames at 60 a second, so 19.5 seconds become 1170 steps.
  void Seconds(double s) { Step(static_cast<int>(std::lround(s * 60))); }

  engine::Text* label = nullptr;
  engine::SceneObject* minute = nullptr;
  engine::SceneObject* hour = nullptr;
};

TEST_F(LiveTimeTest, TheHandsShowTheTimeOnTwelveAndTwentyFourHourDevices) {
  struct Case {
    const char* language;
    int hour, minute;
  };
  // The same four angles are expected in every row. At 3:25 the hour hand turns by 6 * (15 + 2) +
  // 10 = 112 degrees. At 15:25 it turns by 6 * (75 + 2) + 10 = 472, which is 112 after one whole
  // turn.
  for (const Case& c : {Case{"English", 3, 25}, Case{"English", 15, 25}, Case{"German", 15, 25}, Case{"German", 3, 25}}) {
    SCOPED_TRACE(fmt::format("{} at {}:{}", c.language, c.hour, c.minute));
    world().Device().language = c.language;
    SetLocalTime(c.hour, c.minute, 0);
    LiveTime* clock = MakeClock(true);
    Step(2);
    // The hands turn clockwise, which is negative, while the angle is read as a positive one. The
    // 25 minutes are 150 degrees and so show as 210.
    EXPECT_NEAR(Turn(minute), 360 - 150, 1e-3);
    EXPECT_NEAR(Turn(hour), 360 - (90 + 12 + 10), 1e-3) << "-(6 (5 h + m div 12) + offset), whole turns aside";
    world().Destroy(&clock->Owner());
    Step();
  }
}

TEST_F(LiveTimeTest, TheLabelChangesOnTheMinuteThenEverySixtySeconds) {
  SetLocalTime(10, 0, 40);
  MakeClock(false);
  Step();
  EXPECT_EQ(label->text, "10:00 AM");
  // From 10:00:40 this leads to just before the full minute, and the next 1.2 seconds lead past
  // it.
  Seconds(19.5);
  EXPECT_EQ(label->text, "10:00 AM");
  Seconds(1.2);
  EXPECT_EQ(label->text, "10:01 AM") << "within about a second of the minute";
  // The label is overwritten with a mark, so a refresh shows even if it would write the same time
  // again.
  label->text = "-";
  Seconds(58);
  EXPECT_EQ(label->text, "-") << "no refresh until sixty seconds on";
  Seconds(2.5);
  EXPECT_EQ(label->text, "10:02 AM");
}

TEST_F(LiveTimeTest, TheShortTimeFollowsTheDevicesCulture) {
  struct Case {
    int hour, minute;
    bool twelve;
    const char* text;
  };
  // Hour 0 is shown as 12 AM and hour 12 as 12 PM. The twelve-hour form has no leading zero, as in
  // 3:07, while the other form pads the hour, as in 00:05.
  for (const Case& c : {Case{0, 5, true, "12:05 AM"}, Case{12, 30, true, "12:30 PM"}, Case{15, 7, true, "3:07 PM"},
                        Case{0, 5, false, "00:05"}, Case{15, 7, false, "15:07"}}) {
    EXPECT_EQ(LiveTime::ShortTime(c.hour, c.minute, c.twelve), c.text);
  }
  EXPECT_TRUE(LiveTime::UsesTwelveHourClock("English"));
  EXPECT_FALSE(LiveTime::UsesTwelveHourClock("German"));
}

}  // namespace
