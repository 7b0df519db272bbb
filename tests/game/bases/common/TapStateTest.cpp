/*
 * Checks objects that step through states when tapped: plain taps, doors, and doors that control
 * what stands behind them. A tap moves the current state on by one, shows that state's object and
 * hides the others; doors add effects such as a larger touch area or a delay before their slots
 * react. The state is saved as text and restored through FromJSON. States, start value and
 * durations are set before SetISystem, which brings the object into its starting state. Timed
 * tests count in steps, at sixty to the second.
 */
#include "game/bases/common/IOSimpleTap.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IODoor.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/interaction/SoundManager.h"
#include "game/locations/monsterhouse/IOCupboardDoor.h"
#include "game/objects/common/IODerivedAnimDoor.h"
#include "support/HubWorld.h"

namespace {

using Core::IOSimpleTap;
using Fablewick::DidivurAvuvo::IOAnimatedDoor;
using Fablewick::DidivurAvuvo::IOCupboardDoor;

class TapStateTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
  }

  // A tap object with the given number of state objects, bound to the hub.
  template <class T = IOSimpleTap>
  T* MakeTap(int states, int start = 0, const char* name = "Lamp") {
    T* tap = AddEntity<T>(name, {0, 0, 0});
    for (int i = 0; i < states; ++i)
      tap->States.emplace_back(world().CreateObject(fmt::format("State{}", i), &tap->Owner()));
    // The start value goes in before binding, so SetISystem is what brings an out-of-range value
    // into range and shows the matching object.
    tap->currentState = start;
    tap->SetISystem(hub);
    return tap;
  }
  // Gives the index of the visible state only if exactly one is visible. None or several give -2,
  // which no test expects, so a state left showing by mistake fails the comparison.
  static int ActiveState(const IOSimpleTap& tap) {
    int active = -1, count = 0;
    for (size_t i = 0; i < tap.States.size(); ++i)
      if (tap.States[i]->ActiveSelf()) {
        active = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? active : -2;
  }
};

TEST_F(TapStateTest, TapsCycleThroughTheStatesAndShowExactlyTheCurrentOne) {
  struct Case {
    int states, start, taps, expected;
  };
  // A start value outside the range wraps around instead of being cut off: 5 of 3 states gives 2,
  // -1 gives 2, and -6 of 4 states gives 2, which one tap moves on to 3.
  for (const Case& c : {Case{3, 0, 1, 1}, Case{3, 0, 2, 2}, Case{3, 0, 3, 0}, Case{2, 1, 1, 0}, Case{2, 0, 5, 1},
                        Case{3, 5, 0, 2}, Case{3, -1, 0, 2}, Case{4, -6, 1, 3}}) {
    SCOPED_TRACE(fmt::format("{} states from {} after {} taps", c.states, c.start, c.taps));
    IOSimpleTap* tap = MakeTap(c.states, c.start);
    int raised = 0;
    tap->OnTapped.Add([&raised] { ++raised; });
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(tap->OnTap({0, 0}, 0));
    EXPECT_EQ(tap->CurrentState(), c.expected);
    EXPECT_EQ(ActiveState(*tap), c.expected);
    // The event comes once for each tap, also for the one that wraps back to state 0.
    EXPECT_EQ(raised, c.taps);
    world().Destroy(&tap->Owner());
  }
}

// A looping tap sound gives the object its own source and the clips of its keys (once each); the
// state's clip loops there until the next tap. A state without a sound says so.
TEST_F(TapStateTest, LoopingTapSoundsPlayFromTheirClipsOnTheObjectsOwnSource) {
  engine::AudioClip hum, click;
  hum.length = click.length = 1;
  // The clips must be known to the sound manager before the object is bound, as the object looks
  // up its keys there.
  hub->Audio->Sounds["hum"] = &hum;
  hub->Audio->Sounds["click"] = &click;
  IOSimpleTap* tap = AddEntity<IOSimpleTap>("Fan", {0, 0, 0});
  tap->totalStates = 3;
  // One entry for each state: key, loop flag and volume. States 1 and 2 share the "hum" clip but
  // not the settings, which is why three entries give only two clips.
  tap->tapSounds = {{"click", false, 1}, {"hum", true, 0.5f}, {"hum", false, 1}};
  tap->SetISystem(hub);
  ASSERT_NE(tap->audioS.Get(), nullptr);
  ASSERT_EQ(tap->tapClips.size(), 2u);
  EXPECT_EQ(tap->tapClips["hum"].Get(), &hum);
  EXPECT_TRUE(tap->OnTap({0, 0}, 0));
  EXPECT_EQ(tap->_currentState(), 1);
  EXPECT_EQ(tap->audioS->clip.Get(), &hum);
  EXPECT_TRUE(tap->audioS->loop);
  EXPECT_FLOAT_EQ(tap->audioS->volume, 0.5f);

  // This object has states but no tap sounds at all; its tap is logged with the state it has just
  // reached.
  IOSimpleTap* silent = AddEntity<IOSimpleTap>("Lamp", {3, 0, 0});
  silent->totalStates = 2;
  silent->SetISystem(hub);
  silent->OnTap({3, 0}, 0);
  EXPECT_TRUE(LogHas("Aisa kaisa chalega baka Lamp: no tap sound for state 1"));
}

TEST_F(TapStateTest, ATapOnAnObjectLyingOnItIsLeftToThatObject) {
  IOSimpleTap* tap = MakeTap(2);
  auto* cup = AddEntity<Core::Entities::IOSimple>("Cup", {0.2f, 0.2f, -0.5f});
  cup->SetISystem(hub);
  // Being listed in children is what lets the tap object ask whether the press belongs to
  // something lying on it.
  tap->children.emplace_back(cup);
  Step();
  EXPECT_FALSE(tap->OnTap({0.2f, 0.2f}, 0));
  EXPECT_EQ(tap->CurrentState(), 0);
  // This point is still on the tap object but clear of the cup, so now the tap counts.
  EXPECT_TRUE(tap->OnTap({-0.45f, -0.45f}, 0));
  EXPECT_EQ(tap->CurrentState(), 1);
}

// A door leaves a tap on what lies on it (a picture on the door) to that object, open or closed.
TEST_F(TapStateTest, ADoorLeavesATapOnItsChildrenToThem) {
  auto* door = MakeTap<Core::IODoor>(2, 0, "Door");
  auto* picture = AddEntity<Core::Entities::IOSimple>("Picture", {0.2f, 0.2f, -0.5f});
  picture->SetISystem(hub);
  door->children.emplace_back(picture);
  Step();
  EXPECT_FALSE(door->OnTap({0.2f, 0.2f}, 0));
  EXPECT_EQ(door->CurrentState(), 0);
  // State 0 is the closed door and state 1 the open one, so the refused tap must leave the Close
  // object showing.
  EXPECT_TRUE(door->Close->ActiveSelf());
  EXPECT_TRUE(door->OnTap({-0.45f, -0.45f}, 0));
  EXPECT_EQ(door->CurrentState(), 1);
  EXPECT_TRUE(door->Open->ActiveSelf());
  EXPECT_FALSE(door->OnTap({0.2f, 0.2f}, 0));
  EXPECT_EQ(door->CurrentState(), 1);
}

TEST_F(TapStateTest, AStaticTapObjectIsTappedButNeverPickedUp) {
  IOSimpleTap* tap = MakeTap(2);
  tap->isStatic = true;
  EXPECT_EQ(tap->OnPointerDown({0, 0}, 0), nullptr);
  // The flag is read at each press, so switching it after binding takes effect at once.
  tap->isStatic = false;
  EXPECT_EQ(tap->OnPointerDown({0, 0}, 0), tap);
}

TEST_F(TapStateTest, TheStateIsSavedAsTextAndReadBackAndBadStatesAreLoggedAndLeftAlone) {
  IOSimpleTap* tap = MakeTap(3);
  tap->templateGuid = "lamp-guid";
  tap->OnTap({0, 0}, 0);
  tap->OnTap({0, 0}, 0);
  const nlohmann::ordered_json record = tap->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "2");
  EXPECT_EQ(record["name"], "Lamp");
  EXPECT_EQ(record["guid"], "lamp-guid");

  IOSimpleTap* again = MakeTap(3, 0, "Lamp2");
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_EQ(again->CurrentState(), 2);
  EXPECT_EQ(ActiveState(*again), 2);

  // Unlike a start value, a saved state is not wrapped: 7 and -1 are rejected just like a word, a
  // list or a fraction, and the state loaded before stays.
  for (const char* bad : {R"({"state": "7"})", R"({"state": "-1"})", R"({"state": "open"})", R"({"state": [1]})",
                          R"({"state": 1.5})"}) {
    SCOPED_TRACE(bad);
    again->FromJSON(nlohmann::json::parse(bad));
    EXPECT_EQ(again->CurrentState(), 2);
    EXPECT_EQ(ActiveState(*again), 2);
  }
  EXPECT_TRUE(LogHas("Lamp2: saved state"));
  // States are written as text, but a whole number in range is accepted as well.
  again->FromJSON(nlohmann::json::parse(R"({"state": 1})"));
  EXPECT_EQ(again->CurrentState(), 1);
}

TEST_F(TapStateTest, APartOfTheSceneSavesOnlyItsNameAndState) {
  IOSimpleTap* tap = MakeTap(2);
  tap->OnTap({0, 0}, 0);
  // Without a templateGuid there is no "guid" entry; the name and the state are all that is
  // written.
  EXPECT_EQ(tap->ToJSON(nullptr), nlohmann::ordered_json({{"name", "Lamp"}, {"state", "1"}}));
}

TEST_F(TapStateTest, ADoorWithoutTwoStatesIsLoggedAndStillCounts) {
  auto* door = MakeTap<Core::IODoor>(3, 0, "Door");
  EXPECT_TRUE(LogHas("Incorrect States"));
  // With three states the door cannot tell which is open, so Open stays empty, yet taps must go on
  // counting without it.
  EXPECT_EQ(door->Open.Get(), nullptr);
  door->OnTap({0, 0}, 0);
  EXPECT_EQ(door->CurrentState(), 1);

  auto* good = AddEntity<Core::IODoor>("Door2", {0, 0, 0});
  for (int i = 0; i < 2; ++i) good->States.emplace_back(world().CreateObject("S", &good->Owner()));
  // The open door gets a touch area of its own, and closing must bring back the exact size from
  // before, which is why that size is read first.
  good->openSize = {3, 2};
  good->SetISystem(hub);
  ASSERT_NE(good->Open.Get(), nullptr);
  auto* box = dynamic_cast<engine::BoxCollider2D*>(good->TouchCollider());
  ASSERT_NE(box, nullptr);
  const engine::Vec2 closed = box->Size();
  good->OnTap({0, 0}, 0);
  EXPECT_EQ(box->Size(), engine::Vec2(3, 2));
  good->OnTap({0, 0}, 0);
  EXPECT_EQ(box->Size(), closed);
}

// The animated door: what stands in its slots can be touched only while it is open, each change
// following the door after the door's own duration; objects arriving in a slot later follow too.
class AnimatedDoorTest : public TapStateTest {
 protected:
  void SetUp() override {
    TapStateTest::SetUp();
    door = AddEntity<IOAnimatedDoor>("Cupboard", {0, 0, 0});
    for (int i = 0; i < 2; ++i) door->States.emplace_back(world().CreateObject(fmt::format("S{}", i), &door->Owner()));
    // The slot hangs under the hub, not under the door, so the door can reach it only through its
    // Slots list.
    slot = world().CreateObject("Slot", &hub->Owner());
    slot->AddComponent<engine::BoxCollider2D>();
    door->Slots.emplace_back(slot);
    door->openDuration = 0.5f;
    door->closeDuration = 0.25f;
    door->SetISystem(hub);
    // The cup is added after the door was bound, so the door has to look into its slots at the
    // time of a change and not keep an early list.
    cup = AddEntity<Core::Entities::IOSimple>("Cup", {0, 0, -0.2f}, slot);
    cup->SetISystem(hub);
  }
  // Turns seconds into steps: 0.4 becomes 24, which is past the closing time of 0.25 (15 steps)
  // but short of the opening time of 0.5 (30 steps).
  void Frames(float seconds) { Step(static_cast<int>(seconds * 60)); }
  // An object has a touch collider and a main one. Both must be on, so switching only one of them
  // does not count as touchable.
  bool CupTouchable() { return cup->TouchCollider()->Enabled() && cup->MainCollider()->Enabled(); }

  IOAnimatedDoor* door = nullptr;
  engine::SceneObject* slot = nullptr;
  Core::Entities::IObject* cup = nullptr;
};

TEST_F(AnimatedDoorTest, TheSlotsFollowTheDoorAfterItsDurations) {
  Frames(0.4f);
  EXPECT_FALSE(CupTouchable()) << "closed at the start, after closeDuration";
  EXPECT_FALSE(slot->GetComponent<engine::BoxCollider2D>()->Enabled());
  door->OnTap({0, 0}, 0);
  // After 18 of the 30 opening steps nothing may have changed; the next 18 bring the total to 36
  // and the slots are free.
  Frames(0.3f);
  EXPECT_FALSE(CupTouchable()) << "still opening";
  Frames(0.3f);
  EXPECT_TRUE(CupTouchable());
  EXPECT_TRUE(door->MainCollider()->Enabled()) << "obstructHandle keeps the door's own collider";

  // The plate arrives while the door stands open, and the closing below must switch it off
  // together with the cup.
  auto* late = AddEntity<Core::Entities::IOSimple>("Plate", {0, 0, -0.3f}, slot);
  late->SetISystem(hub);
  door->obstructHandle = false;
  door->OnTap({0, 0}, 0);
  // Closing takes 15 steps: after 6 the cup can still be touched, after 24 in all it cannot.
  Frames(0.1f);
  EXPECT_TRUE(CupTouchable());
  Frames(0.3f);
  EXPECT_FALSE(CupTouchable());
  EXPECT_FALSE(late->TouchCollider()->Enabled());
  EXPECT_FALSE(door->MainCollider()->Enabled()) << "without obstructHandle the door shuts with its slots";
}

TEST_F(AnimatedDoorTest, ObjectsDroppedOnTheClosedDoorFallInFrontOfItsBottom) {
  auto* ball = AddEntity<Core::Entities::IOSimple>("Ball", {0, 0.2f, -1});
  ball->SetISystem(hub);
  EXPECT_TRUE(door->OnObstructInteractee(ball));
  // This object is already below the door's bottom edge, so there is nothing to fall to and the
  // door refuses it.
  auto* low = AddEntity<Core::Entities::IOSimple>("Low", {0, -2, -1});
  low->SetISystem(hub);
  EXPECT_FALSE(door->OnObstructInteractee(low));
  // No step runs after this tap: the door stops catching objects as soon as its state changes, not
  // when the opening time is over.
  door->OnTap({0, 0}, 0);
  EXPECT_FALSE(door->OnObstructInteractee(ball)) << "an open door lets it pass";
}

TEST_F(AnimatedDoorTest, ASavedOpenDoorComesBackOpenAndItsSlotsFollow) {
  door->OnTap({0, 0}, 0);
  door->templateGuid = "cupboard";
  // The record is taken right after the tap, while the door is still opening; the saved state is
  // already the new one.
  const nlohmann::ordered_json record = door->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  // Loading a closed state first shuts the slots again, so the later check shows that the second
  // load opened them.
  door->FromJSON(nlohmann::json::parse(R"({"state": "0"})"));
  Frames(0.4f);
  EXPECT_FALSE(CupTouchable());
  door->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_EQ(door->CurrentState(), 1);
  // A loaded state follows the same timing as a tap: 36 steps are enough for the 30 of the
  // opening.
  Frames(0.6f);
  EXPECT_TRUE(CupTouchable());
}

class CupboardDoorTest : public TapStateTest {
 protected:
  IOCupboardDoor* MakeCupboard(float delay = 0.5f) {
    auto* door = AddEntity<IOCupboardDoor>("Cupboard", {0, 0, 0});
    for (int i = 0; i < 2; ++i)
      door->States.emplace_back(world().CreateObject(fmt::format("State{}", i), &door->Owner()));
    door->openDoor = world().CreateObject("Open picture", &door->Owner());
    door->closeDoor = world().CreateObject("Closed picture", &door->Owner());
    auto* openShape = world().CreateObject("Open shape", &door->Owner())->AddComponent<engine::BoxCollider2D>();
    openShape->SetSize({3, 2});
    // The shape's object is switched off, so it is no touch area by itself; its 3 by 2 size should
    // show up in TouchCollider() only while the door is open.
    openShape->Owner().SetActive(false);
    door->openDoorTouchCollider = openShape;
    door->delay = delay;
    door->SetISystem(hub);
    Step();
    return door;
  }
  static engine::Vec2 TouchSize(IOCupboardDoor& door) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(door.TouchCollider());
    // A negative size matches no expected one, so a missing or different collider fails the
    // comparison instead of crashing the test.
    return box ? box->Size() : engine::Vec2{-1, -1};
  }
};

// Opening shows what stands behind the door at once; closing swaps the pictures at once but keeps
// the open state (and its touch shape) until the delay has passed.
TEST_F(CupboardDoorTest, OpeningAppliesAtOnceAndClosingAfterTheDelay) {
  IOCupboardDoor* door = MakeCupboard(0.5f);
  ASSERT_EQ(ActiveState(*door), 0);
  ASSERT_EQ(TouchSize(*door), engine::Vec2(1, 1));
  struct Beat {
    bool tap;
    double wait;
    int shown;
    bool openPicture;
    engine::Vec2 touch;
  };
  // The second beat ends 12 steps into the closing, before the delay of 30 steps; the third adds
  // 24, which makes 36, so only then may the state and the touch shape change.
  const Beat beats[] = {
      {true, 0.05, 1, true, {3, 2}},   // opened
      {true, 0.2, 1, false, {3, 2}},   // closing: the pictures swap, the state waits
      {false, 0.4, 0, false, {1, 1}},  // the delay has passed
      {true, 0.05, 1, true, {3, 2}},   // open again
  };
  int index = 0;
  for (const Beat& s : beats) {
    SCOPED_TRACE(fmt::format("step {}", index++));
    if (s.tap) {
      EXPECT_TRUE(door->OnTap({0, 0}, 0));
    }
    // Adding 0.5 rounds to the nearest step, so a product that falls just under a whole number
    // does not lose one.
    Step(static_cast<int>(s.wait * 60 + 0.5));
    EXPECT_EQ(ActiveState(*door), s.shown);
    EXPECT_EQ(door->openDoor->ActiveSelf(), s.openPicture);
    EXPECT_EQ(door->closeDoor->ActiveSelf(), !s.openPicture);
    EXPECT_EQ(TouchSize(*door), s.touch);
  }
}

TEST_F(CupboardDoorTest, ADoorSavedOpenComesBackOpenWithItsPicture) {
  IOCupboardDoor* door = MakeCupboard();
  door->OnTap({0, 0}, 0);
  Step(2);
  const nlohmann::ordered_json record = door->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  IOCupboardDoor* again = MakeCupboard();
  again->FromJSON(nlohmann::json::parse(record.dump()));
  Step(2);
  EXPECT_EQ(ActiveState(*again), 1);
  // Loading must set the door's own flag, the pictures and the touch shape along with the state,
  // or the next tap would start from a mixed condition.
  EXPECT_TRUE(again->isDoorOpen);
  EXPECT_TRUE(again->openDoor->ActiveSelf());
  EXPECT_FALSE(again->closeDoor->ActiveSelf());
  EXPECT_EQ(TouchSize(*again), engine::Vec2(3, 2));
}

// Objects behind a waking door replay their state once it has opened, not when it closes.
TEST_F(TapStateTest, AWakingDoorReplaysTheTapObjectsInItsSlotsAfterItsDelay) {
  auto* door = AddEntity<_Brindlewood::Scripts::IODerivedAnimDoor>("Wardrobe", {0, 0, 0});
  door->totalStates = 2;
  door->delayTime = 0.5f;
  engine::SceneObject* slot = world().CreateObject("Slot", &door->Owner());
  door->Slots.emplace_back(slot);
  door->SetISystem(hub);
  auto* toy = AddEntity<_Brindlewood::Scripts::IODerivedSimpleTap>("Music box", {0, 0, 0}, slot);
  for (int i = 0; i < 2; ++i) toy->States.emplace_back(world().CreateObject(fmt::format("State{}", i), &toy->Owner()));
  // The toy is in state 1 from the start and is never tapped, so its state object can change only
  // through the test or through a replay.
  toy->currentState = 1;
  toy->SetISystem(hub);
  Step();
  ASSERT_EQ(ActiveState(*toy), 1);
  struct Case {
    int doorState;
    bool replayed;
  };
  // The open door comes first and the closed one second, so the second round is a real closing.
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(fmt::format("door state {}", c.doorState));
    // The visible state is switched off by hand while currentState stays 1. Only a replay of that
    // state turns it on again, which makes the replay visible.
    toy->States[1]->SetActive(false);
    door->currentState = c.doorState;
    door->UpdateState();
    // The delay of 0.5 seconds is 30 steps: 20 are too few, and the 15 that follow bring the total
    // to 35.
    Step(20);
    EXPECT_FALSE(toy->States[1]->ActiveSelf()) << "not before the delay";
    Step(15);
    EXPECT_EQ(toy->States[1]->ActiveSelf(), c.replayed);
  }
}

}  // namespace
