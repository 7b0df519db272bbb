/*
 * Drives both kinds of ambulance through arrival, loading, departure, saving and restoring, mostly
 * by stepping time and looking at the state after it. MakeAmbulance wires a door, a seat and a
 * panel into a new ambulance, and Stretcher makes the bed that goes in. Tests that load one by
 * hand first let it arrive, which opens the door; they then set the door's state to 0 themselves
 * to let it leave. The door, seat and panel fields belong to the ambulance made last, so making
 * another one redirects them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/RoutineScheduler.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/town/IOHospitalBed.h"
#include "game/characters/CharacterFixture.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/objects/town/Ambulance_PCGF.h"
#include "game/objects/town/IOAmbulance.h"

namespace character_test {
namespace {

using namespace Core::Entities;
using ID = Core::ID;
using Fablewick::DidivurAvuvo::IOAnimatedDoor;

// An ambulance parked at x 0 that comes from x -10 (the one from the left) or 10 (from the right),
// with a door, a driver's seat and a panel in its slots, and stretchers to load.
class AmbulanceTest : public CharacterTest {
 protected:
  // The sign of from picks the side. The starts marker is the parking place at x 0, while ends
  // lies at from, where the ambulance is also created and towards which it leaves again.
  template <class T>
  T* MakeAmbulance(float from) {
    auto* made = Add<T>("Ambulance", {from, -2, -1}, {4, 2});
    made->templateGuid = "ambulance";
    made->starts = Marker("Starts", {0, -2, 0});
    made->ends = Marker("Ends", {from, -2, 0});
    made->bedRestPoint = {0.5f, 0.2f, -0.1f};
    door = Child<IOAnimatedDoor>(made->Owner(), "Door", {1.8f, 0, -0.2f});
    // Two states: 0 is shut and 1 is open.
    door->totalStates = 2;
    made->frontDoor = door;
    seat = Child<IOChair>(made->Owner(), "Seat", {1, 0.5f, -0.2f});
    panel = Child<IOSimple>(made->Owner(), "Panel", {-1, 0.5f, -0.2f});
    made->Slots = {&seat->Owner(), &panel->Owner()};
    // The cast gives null for the ambulance from the right, which therefore gets the seat as a
    // plain slot and not as a driver's chair.
    if (auto* left = dynamic_cast<IOAmbulance*>(static_cast<AmbulanceBase*>(made))) left->ioChair = seat;
    // Set-up comes after every reference is filled in, and the ambulance goes before its parts.
    made->SetISystem(hub);
    for (IObject* part : std::initializer_list<IObject*>{door, seat, panel}) part->SetISystem(hub);
    return made;
  }
  engine::SceneObject* Marker(const char* name, engine::Vec3 at) {
    engine::SceneObject* marker = world().CreateObject(name, &hub->Owner());
    marker->transform().SetPosition(at);
    return marker;
  }
  template <class T>
  T* Child(engine::SceneObject& parent, const char* name, engine::Vec3 local) {
    // Unlike Marker, this places by local position, so the part moves with its parent. It does not
    // set the part up; the caller has to call SetISystem.
    engine::SceneObject* object = world().CreateObject(name, &parent);
    object->transform().SetLocalPosition(local);
    object->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.6f});
    return object->AddComponent<T>();
  }
  IOHospitalBed* Stretcher(engine::Vec3 at) {
    auto* stretcher = Add<IOHospitalBed>("Stretcher", at, {2, 0.8f});
    auto* mattress = Child<IEBed>(stretcher->Owner(), "Mattress", {0, 0, -0.05f});
    stretcher->bed = mattress;
    stretcher->SetISystem(hub);
    mattress->SetISystem(hub);
    return stretcher;
  }
  void Arrive() { StepSeconds(4); }
  static bool On(IObject& object) { return object.TouchCollider()->Enabled(); }

  IOAnimatedDoor* door = nullptr;
  IOChair* seat = nullptr;
  IOSimple* panel = nullptr;
};

TEST_F(AmbulanceTest, AnAmbulanceDrivesInOpensItsDoorAndTakesOnlyOneStretcher) {
  auto* ambulance = MakeAmbulance<IOAmbulance>(-10);
  EXPECT_EQ(ambulance->id, ID::AMBULANCE);
  EXPECT_TRUE(ambulance->isGoing);
  Arrive();
  EXPECT_FALSE(ambulance->isGoing);
  EXPECT_NEAR(ambulance->Position().x, 0, 0.1f);
  EXPECT_EQ(door->currentState, 1) << "arrival opens the door";
  EXPECT_FALSE(ambulance->OnHandleInteractee(Add<IOSimple>("Ball", {0, -2, -2})));
  IOHospitalBed* first = Stretcher({0, -2, -2});
  ASSERT_TRUE(ambulance->OnHandleInteractee(first));
  EXPECT_TRUE(LogHas("This 2"));
  EXPECT_FALSE(ambulance->OnHandleInteractee(Stretcher({0, -2, -2}))) << "one stretcher at a time";
  StepSeconds(1);
  EXPECT_NEAR(first->LocalPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(ambulance->Slots.size(), 3u);
  // Changing the parent is all it takes to unload: the slots go from three back to the seat and
  // the panel, and bed is cleared.
  first->SetParent(nullptr);
  EXPECT_EQ(ambulance->Slots.size(), 2u) << "unloaded, it leaves the slots";
  EXPECT_EQ(ambulance->bed.Get(), nullptr);
}

TEST_F(AmbulanceTest, EachAmbulanceLeavesOnlyWhenItsConditionHoldsAndTheDoorIsShut) {
  struct Case {
    const char* name;
    bool fromRight, driver, stretcher, doorShut;
    bool leaves;
  };
  // The ambulance from the left needs a driver and a stretcher, the one from the right leaves with
  // a stretcher and no driver, and an open door holds the left one back even when fully loaded.
  for (const Case& c : {Case{"left: driver, stretcher, door shut", false, true, true, true, true},
                        Case{"left: no driver", false, false, true, true, false},
                        Case{"left: door open", false, true, true, false, false},
                        Case{"right: stretcher, door shut", true, false, true, true, true},
                        Case{"right: no stretcher", true, false, false, true, false}}) {
    SCOPED_TRACE(c.name);
    AmbulanceBase* ambulance = c.fromRight ? static_cast<AmbulanceBase*>(MakeAmbulance<Ambulance_PCGF>(10))
                                           : static_cast<AmbulanceBase*>(MakeAmbulance<IOAmbulance>(-10));
    Arrive();
    if (c.stretcher) ASSERT_TRUE(ambulance->OnHandleInteractee(Stretcher({0, -2, -2})));
    if (c.driver) ASSERT_TRUE(seat->OnHandleInteractee(SpawnKid({1, -2, -2})));
    // Arrival left the door at 1, so it is written directly here; a few frames later the ambulance
    // has seen it and decided.
    door->currentState = c.doorShut ? 0 : 1;
    Step(5);
    EXPECT_EQ(ambulance->isGoing, c.leaves);
    if (c.leaves) {
      StepSeconds(1.5);
      EXPECT_TRUE(c.fromRight ? ambulance->Position().x > 0.5f : ambulance->Position().x < -0.5f)
          << "it drives off on its own side";
    }
    // The seat and panel go with their ambulance, and kids that are left over are removed too, so
    // no driver carries over into the next case.
    world().DestroyNow(&ambulance->Owner());
    for (auto* kid : world().FindObjectsOfType<CharacterBehaviour>()) world().DestroyNow(&kid->Owner());
  }
}

TEST_F(AmbulanceTest, TheSlotsTakeNoTouchWhileDrivingWithOnePendingSwitchAtATime) {
  auto* ambulance = MakeAmbulance<Ambulance_PCGF>(10);
  // The base count is taken after the ambulance is made, and the loop keeps the highest count of
  // any frame, so a short pile-up is caught as well.
  const size_t routines = world().Routines().Count();
  size_t most = routines;
  for (int frame = 0; frame < 1000; ++frame) {
    Step();
    most = std::max(most, world().Routines().Count());
  }
  EXPECT_LE(most, routines + 4) << "a switch per object per frame would pile up";
  EXPECT_TRUE(On(*panel)) << "parked: on again";
  ASSERT_TRUE(ambulance->OnHandleInteractee(Stretcher({0, -2, -2})));
  door->currentState = 0;
  StepSeconds(1.5);
  EXPECT_TRUE(ambulance->isGoing);
  EXPECT_FALSE(On(*panel));
  EXPECT_FALSE(On(*ambulance->bed)) << "the loaded stretcher is in the slots";
}

TEST_F(AmbulanceTest, AStretcherTakenOutInTheWaitBeforeLeavingKeepsItsColliders) {
  auto* ambulance = MakeAmbulance<Ambulance_PCGF>(10);
  Arrive();
  IOHospitalBed* stretcher = Stretcher({0, -2, -2});
  ASSERT_TRUE(ambulance->OnHandleInteractee(stretcher));
  door->currentState = 0;
  // After ten frames the ambulance is set to go but still waiting, the moment when switches for
  // its slots can be pending.
  Step(10);
  ASSERT_TRUE(ambulance->isGoing);
  stretcher->SetParent(nullptr);
  // Long enough for the pending switches to run; the panel, still in the slots, shows that they
  // did.
  StepSeconds(5);
  EXPECT_TRUE(On(*stretcher)) << "out of the slots, no pending switch turns it off";
  EXPECT_FALSE(On(*panel));
}

TEST_F(AmbulanceTest, ARestoredDoorTakesItsSavedStateAndTheArrivalOpensIt) {
  struct Case {
    const char* name;
    nlohmann::json state;  // null: no key
    int restored;
  };
  // With two states only "0" and "1" are usable; "x", "7" and a missing key fall back to shut. The
  // "open" case matters most for the arrival: a step to the next state would turn 1 into 0.
  for (const Case& c : {Case{"shut", "0", 0}, Case{"open", "1", 1}, Case{"no number", "x", 0},
                        Case{"out of range", "7", 0}, Case{"no key", nullptr, 0}}) {
    SCOPED_TRACE(c.name);
    auto* ambulance = MakeAmbulance<Ambulance_PCGF>(10);
    nlohmann::json record = {{"children", nlohmann::json::array()}};
    if (!c.state.is_null()) record["state"] = c.state;
    ambulance->FromJSON(record);
    EXPECT_EQ(door->currentState, c.restored);
    Arrive();
    EXPECT_EQ(door->currentState, 1) << "arrival leaves the door open, never wrapped to shut";
    EXPECT_FALSE(ambulance->isGoing);
    world().DestroyNow(&ambulance->Owner());
  }
}

TEST_F(AmbulanceTest, AnAmbulanceSavesItsStretcherWithPatientAndDriverAndSkipsBadNames) {
  auto* ambulance = MakeAmbulance<IOAmbulance>(-10);
  Arrive();
  IOHospitalBed* stretcher = Stretcher({0, -2, -2});
  stretcher->templateGuid = "demo-hospital-bed";
  ASSERT_TRUE(ambulance->OnHandleInteractee(stretcher));
  // One kid lies on the mattress as the patient and the next sits on the seat as the driver; both
  // end up in the stretcher's record.
  ASSERT_TRUE(stretcher->bed->OnHandleInteractee(SpawnKid({0, -2, -2})));
  ASSERT_TRUE(seat->OnHandleInteractee(SpawnKid({1, -2, -2})));
  nlohmann::ordered_json record = ambulance->ToJSON(nullptr);
  ASSERT_EQ(record["children"].size(), 1u);
  EXPECT_EQ(record["children"][0]["guid"], "demo-hospital-bed");
  EXPECT_EQ(record["children"][0]["charGuid"], "demo-kid");
  EXPECT_EQ(record["children"][0]["chairCharGuid"], "demo-kid");
  EXPECT_EQ(record["state"], "1");

  auto* again = MakeAmbulance<IOAmbulance>(-10);
  nlohmann::json saved = nlohmann::json::parse(record.dump());
  // The name is spoiled before the entry is copied, so both entries carry it. The second entry is
  // dropped, and the unknown patient must not keep the first stretcher from being loaded.
  saved["children"][0]["charGuid"] = "nobody";
  saved["children"].push_back(saved["children"][0]);
  again->FromJSON(saved);
  Step(5);
  EXPECT_TRUE(LogHas("only the first is loaded"));
  EXPECT_TRUE(LogHas("no palette character nobody"));
  ASSERT_NE(again->bed.Get(), nullptr);
}

}  // namespace
}  // namespace character_test
