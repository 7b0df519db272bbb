/*
 * Checks how chairs, animated chairs, driver seats and toilets take an object, hold it, let it go
 * and save it. Most tests set a seat's fields, call SetISystem, offer an object through
 * OnHandleInteractee, and then look at the object's parent, the events, the animator state or the
 * saved JSON. An object leaves its seat by SetParent(nullptr), which the seat has to notice by
 * itself. The table-driven tests build a new seat for each case in the same world, so they destroy
 * the seat and the object and step the world before the next case.
 */
#include "game/bases/common/IOChair.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bases/locations/IOTissue.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"
#include "game/bases/common/IOAnimatedChair.h"
#include "game/objects/common/IODriverSeat.h"
#include "game/objects/common/IOToilet.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOAnimatedChair;
using Core::Entities::IOChair;
using Core::Entities::IODriverSeat;
using Core::Entities::IOToilet;
using Core::Entities::IObject;
using ID = Core::ID;

// Gives each test a hub over a main ground, with helpers for chairs, animators and probe objects.
// The helpers call SetISystem last, after the fields it may read are filled in.
class SeatTest : public hub_test::HubWithAssetsTest {
 protected:
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // The chair stands at x 2, y -2, z -1, and the expected numbers in the tests follow from that
  // and from the rest point {0, 0.5, -0.1}. A test with several chairs passes its own names, since
  // the name goes into the saved record.
  IOChair* MakeChair(bool characterOnly = false, const char* name = "Chair") {
    auto* chair = AddEntity<IOChair>(name, {2, -2, -1});
    chair->characterOnly = characterOnly;
    chair->restPoint = {0, 0.5f, -0.1f};
    chair->templateGuid = "chair-guid";
    chair->SetISystem(hub);
    return chair;
  }
  // An animator on the object playing a controller of the named states, the first the default.
  engine::Animator* AddAnimator(engine::SceneObject& object, std::vector<std::string> states) {
    // Each state is one second long and loops, so an animator stays in the state it was put in
    // until something plays another one. StateOf can then be read any number of steps later.
    nlohmann::json layer{{"name", "Base"}, {"states", nlohmann::json::array()}};
    for (const std::string& state : states) layer["states"].push_back({{"name", state}, {"length", 1}, {"loop", true}});
    controllers_.push_back(std::make_unique<engine::AnimatorController>());
    controllers_.back()->Read({{"layers", {layer}}}, world(), "test controller");
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controllers_.back().get());
    return animator;
  }
  // Reads layer 0, the single layer that AddAnimator writes.
  static std::string StateOf(engine::Animator& animator) { return animator.GetCurrentStateInfo(0).name; }
  // The kind of object comes from probeId, which has to be set before SetISystem. The probe starts
  // at x -3, away from the seats, so it gets onto one by the call under test alone.
  IObject* MakeObject(int id, const char* name = "Thing") {
    auto* object = AddProbe(name, {-3, 0, -1});
    object->probeId = id;
    object->SetISystem(hub);
    return object;
  }

 private:
  // Animators get a plain pointer to their controller, so the fixture keeps the controllers alive.
  // Holding them by unique_ptr keeps their addresses the same when the vector grows.
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

// The result of OnHandleInteractee and the object's parent must agree: a refused object may not
// end up under the chair.
TEST_F(SeatTest, ASeatTakesOneObjectAsItsKindAllows) {
  struct Case {
    bool characterOnly, occupied;
    int id;
    bool taken;
  };
  // A plain chair takes any of the listed kinds while it is empty. With characterOnly set, a
  // CHARACTER and a FOUR_LEGGED are taken but a GLASS is not. An occupied chair refuses even a
  // kind it would otherwise take.
  for (const Case& c : {Case{false, false, ID::SIMPLE, true}, Case{false, false, ID::CHARACTER, true},
                        Case{false, true, ID::CHARACTER, false}, Case{true, false, ID::CHARACTER, true},
                        Case{true, false, ID::FOUR_LEGGED, true}, Case{true, false, ID::GLASS, false},
                        Case{true, true, ID::FOUR_LEGGED, false}, Case{false, true, ID::SIMPLE, false}}) {
    SCOPED_TRACE(fmt::format("character only {}, occupied {}, id {}", c.characterOnly, c.occupied, c.id));
    IOChair* chair = MakeChair(c.characterOnly);
    if (c.occupied) {
      ASSERT_TRUE(chair->OnHandleInteractee(MakeObject(ID::CHARACTER, "First")));
    }
    IObject* object = MakeObject(c.id);
    EXPECT_EQ(chair->OnHandleInteractee(object), c.taken);
    EXPECT_EQ(object->Parent() == chair, c.taken);
    // A refusal on a full chair must leave the first sitter in place, so the chair still has a
    // child when the case is occupied but not taken.
    EXPECT_TRUE(chair->ISChild() == (c.taken || c.occupied));
    world().Destroy(&chair->Owner());
    world().Destroy(&object->Owner());
    Step();
  }
}

// The place is the chair's rest point minus the object's own: x is 0 - 0.1 = -0.1 and y is 0.5 -
// (-0.2) = 0.7, while z stays at the chair's -0.1.
TEST_F(SeatTest, ASeatedObjectRestsAtTheRestPointLessItsOwnAndTheEventsFollowItsComingAndGoing) {
  IOChair* chair = MakeChair();
  IObject* cup = MakeObject(ID::SIMPLE, "Cup");
  cup->Owner().AddComponent<Core::RestPoint>()->restPoint = {0.1f, -0.2f};
  std::vector<std::string> events;
  chair->OnObjectAdded.Add([&](IObject* o) { events.push_back("added " + o->Owner().Name()); });
  chair->OnObjectRemoved.Add([&] { events.push_back("removed"); });
  // The number in this event is the chair's x position, 2, both on coming and on leaving.
  chair->childAttached.Add([&](IObject*, float x, bool on) { events.push_back(fmt::format("attached {} {}", x, on)); });
  ASSERT_TRUE(chair->OnHandleInteractee(cup));
  Step(40);
  EXPECT_NEAR(cup->LocalPosition().x, -0.1f, 1e-4);
  EXPECT_NEAR(cup->LocalPosition().y, 0.7f, 1e-4);
  EXPECT_NEAR(cup->LocalPosition().z, -0.1f, 1e-4);
  // The scale is changed while the cup is seated to show that leaving puts it back to 1.
  cup->SetLocalScale({2, 2, 2});
  cup->SetParent(nullptr);
  EXPECT_FALSE(chair->ISChild());
  EXPECT_EQ(cup->LocalScale().x, 1);
  // The order matters as well as the count: OnObjectAdded and OnObjectRemoved each come before the
  // matching childAttached.
  EXPECT_EQ(events, (std::vector<std::string>{"added Cup", "attached 2 true", "removed", "attached 2 false"}));
}

// High starts at y 0, above the chair at y -2, and is handled: it comes to rest level with the
// chair's bottom, one unit lower in z. Low starts at y -4, already below the chair, so the call
// returns false.
TEST_F(SeatTest, AnObjectDroppedOnAFullSeatFallsInFrontOfItsFoot) {
  IOChair* chair = MakeChair();
  ASSERT_TRUE(chair->OnHandleInteractee(MakeObject(ID::CHARACTER, "Sitter")));
  IObject* high = MakeObject(ID::SIMPLE, "High");
  high->SetPosition({2, 0, -1});
  EXPECT_TRUE(chair->OnObstructInteractee(high));
  Step(40);
  EXPECT_NEAR(high->Bottom(), chair->Bottom(), 1e-3);
  EXPECT_NEAR(high->Position().z, chair->transform().Position().z - 1, 1e-4);
  IObject* low = MakeObject(ID::SIMPLE, "Low");
  low->SetPosition({2, -4, -1});
  EXPECT_FALSE(chair->OnObstructInteractee(low));
}

// A prop under a seat must come back from the seat's own record, so it may not also be written as
// a separate item of the hub. A character is left out of the record.
TEST_F(SeatTest, TheSeatSavesAHeldPropOnceAndNeverACharacter) {
  IOChair* chair = MakeChair();
  auto* prop = Spawn<IObject>("hub-prop", {-3, 0, -1});
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(chair->OnHandleInteractee(prop));
  const nlohmann::ordered_json record = chair->ToJSON(nullptr);
  ASSERT_TRUE(record.contains("child"));
  EXPECT_EQ(record["child"]["guid"], "hub-prop");
  EXPECT_EQ(record["name"], "Chair");
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  // Serialises the children of the whole hub. The prop's GUID may turn up in one item only, the
  // chair's; a second match would mean the prop was also saved by itself and would be doubled on
  // loading.
  Core::Systems::InteractiveSystem::SerializeChildren(hub->transform(), items);
  int props = 0;
  for (const auto& item : items) props += item.dump().find("hub-prop") != std::string::npos;
  EXPECT_EQ(props, 1) << "the prop is written once, under its seat";

  IOChair* again = MakeChair(false, "Chair2");
  // Going through text turns the ordered JSON into the plain kind FromJSON is given here, and
  // shows that the record survives being written out and read back.
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  ASSERT_TRUE(again->ISChild());
  EXPECT_EQ(again->child->TemplateGuid(), "hub-prop");
  EXPECT_EQ(again->child->Parent(), again);

  IOChair* seat = MakeChair(false, "Chair3");
  auto* kid = Spawn<IObject>("hub-character", {-3, 0, -1});
  ASSERT_NE(kid, nullptr);
  // The id decides whether the child is saved, so it is set before the object is seated.
  kid->id = ID::CHARACTER;
  ASSERT_TRUE(seat->OnHandleInteractee(kid));
  EXPECT_FALSE(seat->ToJSON(nullptr).contains("child")) << "the palette brings characters back";
}

TEST_F(SeatTest, DamagedSeatRecordsAreLoggedAndTheSeatStaysUsable) {
  IOChair* chair = MakeChair();
  // The three records fail in different ways: the child is a number, its GUID leads to no
  // template, or it has no GUID at all. None may throw or leave the chair occupied, since the same
  // chair is used for the next one and must still take an object at the end.
  for (const char* bad : {R"({"child": 3})", R"({"child": {"guid": "no-such-thing"}})", R"({"child": {"name": "x"}})"}) {
    SCOPED_TRACE(bad);
    chair->FromJSON(nlohmann::json::parse(bad));
    EXPECT_FALSE(chair->ISChild());
  }
  EXPECT_TRUE(LogHas("the saved seated object is no record"));
  // A character under a seat comes only from an older or damaged file: it is skipped, or it would
  // appear twice (the palette brings it back too).
  chair->FromJSON(nlohmann::json::parse(
      R"({"child": {"name": "HubCharacter", "guid": "hub-character", "pos_x": "2", "pos_y": "-1", "pos_z": "-1"}})"));
  EXPECT_FALSE(chair->ISChild());
  EXPECT_TRUE(LogHas("a character saved under the seat is skipped"));
  EXPECT_TRUE(chair->OnHandleInteractee(MakeObject(ID::SIMPLE)));
}

// One bad coordinate discards the whole point: {NaN, 1, 0} becomes {0, 0, 0}, so the valid y of 1
// is not kept. The check happens in SetISystem, so the field is set before that call.
TEST_F(SeatTest, ARestPointThatIsNoNumberSeatsAtTheOrigin) {
  auto* chair = AddEntity<IOChair>("Odd", {0, -2, -1});
  chair->restPoint = {std::nanf(""), 1, 0};
  chair->SetISystem(hub);
  EXPECT_TRUE(LogHas("the rest point is no number"));
  EXPECT_EQ(chair->restPoint, engine::Vec3(0, 0, 0));
}

// Here a seat with characterOnly set refuses even a character, and so does one without a moving
// part. Otherwise a CHARACTER or a FOUR_LEGGED is taken while the seat is empty, and a SIMPLE
// object is not.
TEST_F(SeatTest, AnAnimatedSeatKeepsOnlyACharacterUnderItsMovingPart) {
  struct Case {
    bool characterOnly, movingPart, occupied;
    int id;
    bool taken;
  };
  for (const Case& c : {Case{false, true, false, ID::CHARACTER, true}, Case{false, true, false, ID::FOUR_LEGGED, true},
                        Case{false, true, false, ID::SIMPLE, false}, Case{true, true, false, ID::CHARACTER, false},
                        Case{false, false, false, ID::CHARACTER, false}, Case{false, true, true, ID::CHARACTER, false}}) {
    SCOPED_TRACE(fmt::format("character only {}, moving part {}, occupied {}, id {}", c.characterOnly, c.movingPart,
                             c.occupied, c.id));
    auto* seat = AddEntity<IOAnimatedChair>("Rocker", {2, -2, -1});
    engine::Animator* animator = AddAnimator(seat->Owner(), {"anim0", "anim1"});
    // The part exists in every case but is handed to the seat only when the case asks for it, so
    // the parent check below works for the refused cases too.
    engine::SceneObject* part = world().CreateObject("Rocking part", &seat->Owner());
    seat->characterOnly = c.characterOnly;
    if (c.movingPart) seat->parent_Transform = part;
    seat->SetISystem(hub);
    Step();
    if (c.occupied) {
      ASSERT_TRUE(seat->OnHandleInteractee(MakeObject(ID::CHARACTER, "First")));
    }
    // The counters are attached after the first sitter is seated, so they count the object under
    // test alone.
    int added = 0, removed = 0;
    seat->OnObjectAdded.Add([&](IObject*) { ++added; });
    seat->OnObjectRemoved.Add([&] { ++removed; });
    IObject* object = MakeObject(c.id);
    EXPECT_EQ(seat->OnHandleInteractee(object), c.taken);
    // The two parents differ on purpose: the transform hangs under the moving part, so the sitter
    // moves with it, while Parent() still gives the seat.
    EXPECT_EQ(object->transform().Parent() == &part->transform(), c.taken);
    EXPECT_EQ(object->Parent() == seat, c.taken) << "a refused object is never seated on the way";
    EXPECT_EQ(added, c.taken ? 1 : 0);
    EXPECT_EQ(removed, 0) << "moving the sitter under the moving part is no leaving";
    EXPECT_EQ(seat->charpresent, c.taken || c.occupied);
    Step();
    // The seat plays "anim1" while someone sits and "anim0" when empty. In the occupied case the
    // refused object changes nothing, and the first sitter keeps "anim1" going.
    EXPECT_EQ(StateOf(*animator), c.taken || c.occupied ? "anim1" : "anim0");
    if (c.taken) {
      object->SetParent(nullptr);
      Step();
      EXPECT_FALSE(seat->charpresent);
      EXPECT_FALSE(seat->ISChild());
      EXPECT_EQ(removed, 1);
      EXPECT_EQ(StateOf(*animator), "anim0");
    }
    world().Destroy(&seat->Owner());
    world().Destroy(&object->Owner());
    Step();
  }
}

// The vibration source serves as a pattern: its clip, loop flag and volume are carried over to the
// seat's own audioS, which does the playing.
TEST_F(SeatTest, ALoopingVibrationSoundsWhileACharacterSits) {
  auto* seat = AddEntity<IOAnimatedChair>("Massage chair", {2, -2, -1});
  seat->parent_Transform = world().CreateObject("Seat part", &seat->Owner());
  auto* vibration = world().CreateObject("Vibration", &seat->Owner())->AddComponent<engine::AudioSource>();
  engine::AudioClip buzz;
  buzz.length = 5;
  buzz.SetIdentity("buzz", "Audio/buzz");
  vibration->clip = &buzz;
  // Neither source may start by itself, or IsPlaying would be true without anyone sitting down.
  vibration->playOnEnable = false;
  vibration->loop = true;
  vibration->volume = 0.4f;
  seat->VibrationSound = vibration;
  seat->SetISystem(hub);
  ASSERT_NE(seat->audioS.Get(), nullptr);
  seat->audioS->playOnEnable = false;
  IObject* kid = MakeObject(ID::CHARACTER, "Kid");
  ASSERT_TRUE(seat->OnHandleInteractee(kid));
  EXPECT_TRUE(seat->audioS->IsPlaying());
  EXPECT_EQ(seat->audioS->clip.Get(), &buzz);
  EXPECT_TRUE(seat->audioS->loop);
  EXPECT_FLOAT_EQ(seat->audioS->volume, 0.4f);
  kid->SetParent(nullptr);
  EXPECT_FALSE(seat->audioS->IsPlaying());
}

// The scale is held, not just set once: the test forces it to 2 and two steps later it is
// DriverScale again. After the driver leaves, the seat forgets the character and the scale goes
// back to 1.
TEST_F(SeatTest, ADriverStaysAtThreeQuartersScaleWhileSeatedAndIsWholeAgainAfter) {
  auto* seat = AddEntity<IODriverSeat>("Driver seat", {2, -2, -1});
  seat->SetISystem(hub);
  IObject* driver = MakeObject(ID::CHARACTER, "Driver");
  ASSERT_TRUE(seat->OnHandleInteractee(driver));
  EXPECT_TRUE(LogHas("value : True"));
  driver->SetLocalScale({2, 2, 2});
  Step(2);
  EXPECT_FLOAT_EQ(driver->LocalScale().x, IODriverSeat::DriverScale);
  EXPECT_FALSE(seat->OnHandleInteractee(MakeObject(ID::CHARACTER, "Second")));
  EXPECT_TRUE(LogHas("value : False"));
  driver->SetParent(nullptr);
  Step(2);
  EXPECT_EQ(seat->character.Get(), nullptr);
  EXPECT_FLOAT_EQ(driver->LocalScale().x, 1);
}

// The flush is tied to the child leaving, whatever it was: here a prop sets it off. While the prop
// is seated the toilet refuses a second object and writes the prop into its record, as a chair
// does.
TEST_F(SeatTest, AToiletSeatsOneObjectFlushesOnEveryLeavingAndSavesAHeldPropOnce) {
  auto* toilet = AddEntity<IOToilet>("Toilet", {2, -2, -1});
  auto* flushPart = world().CreateObject("Flush", &toilet->Owner());
  engine::Animator* flush = AddAnimator(*flushPart, {"Still", "PlayFlush"});
  toilet->animator1 = flush;
  toilet->restPoint = {0, 0.4f, -0.1f};
  toilet->templateGuid = "toilet-guid";
  toilet->SetISystem(hub);
  Step();
  EXPECT_EQ(toilet->id, ID::CHAIR) << "a character on it sits";
  auto* prop = Spawn<IObject>("hub-prop", {-3, 0, -1});
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(toilet->OnHandleInteractee(prop));
  EXPECT_FALSE(toilet->OnHandleInteractee(MakeObject(ID::CHARACTER, "Second")));
  EXPECT_TRUE(toilet->IsOccupied());

  const nlohmann::ordered_json record = toilet->ToJSON(nullptr);
  ASSERT_TRUE(record.contains("child")) << "a prop on the toilet would vanish from the save otherwise";
  EXPECT_EQ(record["child"]["guid"], "hub-prop");
  auto* again = AddEntity<IOToilet>("Toilet2", {6, -2, -1});
  again->SetISystem(hub);
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  ASSERT_TRUE(again->child);
  EXPECT_EQ(again->child->Parent(), again);

  prop->SetParent(nullptr);
  Step();
  EXPECT_FALSE(toilet->child);
  EXPECT_EQ(StateOf(*flush), "PlayFlush");

  auto* onlyKids = AddEntity<IOToilet>("Kids toilet", {8, -2, -1});
  onlyKids->characterOnly = true;
  onlyKids->SetISystem(hub);
  EXPECT_FALSE(onlyKids->OnHandleInteractee(MakeObject(ID::SIMPLE, "Cup")));
  IObject* kid = MakeObject(ID::CHARACTER, "Kid");
  ASSERT_TRUE(onlyKids->OnHandleInteractee(kid));
  EXPECT_FALSE(onlyKids->ToJSON(nullptr).contains("child")) << "the palette brings characters back";
}

// A castle tissue is flushed away, never seated, whatever the toilet's kind; a full toilet takes
// nothing, not even a tissue.
TEST_F(SeatTest, AToiletFlushesATissueAndSeatsWhatItsKindAllows) {
  // taken and seated are separate because a tissue is accepted without becoming the child: it
  // gives true and false. An ordinary object that is accepted gives true for both.
  struct Case {
    bool characterOnly, occupied;
    int id;  // ID::TISSUE makes a castle tissue
    bool taken, seated;
  };
  for (const Case& c : {Case{false, false, ID::TISSUE, true, false}, Case{true, false, ID::TISSUE, true, false},
                        Case{false, true, ID::TISSUE, false, false}, Case{true, false, ID::SIMPLE, false, false},
                        Case{true, false, ID::CHARACTER, true, true}, Case{false, false, ID::SIMPLE, true, true}}) {
    SCOPED_TRACE(fmt::format("character only {}, occupied {}, id {}", c.characterOnly, c.occupied, c.id));
    auto* toilet = AddEntity<IOToilet>("Toilet", {2, -2, -1});
    engine::Animator* flush = AddAnimator(*world().CreateObject("Flush", &toilet->Owner()), {"Still", "PlayFlush"});
    toilet->animator1 = flush;
    toilet->characterOnly = c.characterOnly;
    toilet->SetISystem(hub);
    if (c.occupied) {
      ASSERT_TRUE(toilet->OnHandleInteractee(MakeObject(ID::CHARACTER, "Sitter")));
    }
    Step();
    IObject* object = nullptr;
    if (c.id == ID::TISSUE) {
      auto* tissue = AddEntity<PrincessCastle::IOTissue>("Tissue", {-3, 0, -1});
      tissue->SetISystem(hub);
      EXPECT_EQ(tissue->id, ID::TISSUE);
      EXPECT_TRUE(tissue->onReleaseFilter.IsMatch(ID::TOILET));
      object = tissue;
    } else {
      object = MakeObject(c.id);
    }
    // The reference goes empty when the object is destroyed, which the plain pointer can't show.
    // The checks and the clean-up below ask it before touching the object.
    engine::Ref<IObject> kept(object);
    EXPECT_EQ(toilet->OnHandleInteractee(object), c.taken);
    Step();
    EXPECT_EQ(toilet->child.Get() == object && kept, c.seated);
    // Only a swallowed tissue starts the flush. Seating an object or refusing one leaves the
    // animator in its default state.
    EXPECT_EQ(StateOf(*flush), c.taken && !c.seated ? "PlayFlush" : "Still");
    EXPECT_EQ(!kept, c.taken && !c.seated) << "a flushed tissue is gone";
    world().Destroy(&toilet->Owner());
    if (kept) world().Destroy(&kept->Owner());
    Step();
  }
}

}  // namespace
