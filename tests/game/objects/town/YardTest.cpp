/*
 * Checks how the yard's places answer an object dropped on them or a character hovering over them.
 * A test typically adds a place, sets its fields, joins it to the hub with SetISystem and then
 * calls the handler directly instead of playing out a drag. The handler's return value says
 * whether the object was taken. Moves, scaling and timers run over later frames, so the world is
 * stepped before resting positions, scales and colliders are checked. SlideTest builds on the same
 * fixture and adds a slide with a ride holder template.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/care/IOLuggage.h"
#include "game/bases/town/IEMiniGate.h"
#include "game/bases/town/IOCharacterSensor.h"
#include "game/characters/CharacterFixture.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/EscalatorChildObject.h"
#include "game/objects/town/IEGroundForAll.h"
#include "game/objects/town/IERestrictedArea.h"
#include "game/objects/town/IERestrictedWall.h"
#include "game/objects/town/IESlideOnTrack.h"
#include "game/objects/town/IEWallOnly.h"
#include "game/objects/town/IOBalcony.h"
#include "game/objects/town/IOBlockWall.h"
#include "game/objects/town/SideWall.h"
#include "game/objects/town/SmokeChamber.h"

namespace character_test {
namespace {

using namespace Core::Entities;
using ID = Core::ID;
using DayCare::EscalatorChildObject;
using DayCare::IESlideOnTrack;

// The shipped content's kid on a floor from y -5 to -1, and the yard's places made around it.
class YardTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The fixture owns the controller and Animated hands out just the raw pointer, so one
    // controller serves all the animators of a test.
    controller = std::make_unique<engine::AnimatorController>();
    // The state names are what StateOf is compared with: a place under test must play "anim1" on
    // hover enter and "anim0" on hover exit, so renaming a state here breaks the hover test.
    controller->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
        {"name": "idle", "length": 1}, {"name": "anim0", "length": 1}, {"name": "anim1", "length": 1}]}]})"),
                     world(), "yard controller");
    Step();
  }
  // Gives a place an animator of its own, so that two places sharing the controller can stand in
  // different states, as the sensor and the gate do.
  engine::Animator* Animated(engine::SceneObject& object) {
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controller.get());
    return animator;
  }
  // Reads layer 0, the single "Base" layer that SetUp defines.
  static std::string StateOf(engine::Animator* animator) { return animator->GetCurrentStateInfo(0).name; }
  Core::Entities::IOSimple* Prop(engine::Vec3 at) {
    auto* prop = Add<Core::Entities::IOSimple>("Prop", at);
    prop->SetISystem(hub);
    return prop;
  }
  // Makes a bare object under the hub's own object, used as a slope end, a place to send things to
  // or a spawn point.
  engine::SceneObject* Marker(engine::Vec3 at) {
    engine::SceneObject* marker = world().CreateObject("Marker", &hub->Owner());
    marker->transform().SetPosition(at);
    return marker;
  }

  std::unique_ptr<engine::AnimatorController> controller;
};

// --- Sloping wall ------------------------------------------------------------------------------------

TEST_F(YardTest, TheSlopingWallDropsObjectsOntoTheSlopeAtTheirX) {
  struct Case {
    const char* name;
    float p1x, p1y, p2x, p2y;
    float x, y;      // where the 1 x 1 prop is let go (its bottom half a unit lower)
    bool taken;
    float bottom;    // where its lower edge comes to rest
  };
  // A refused prop's resting height is not checked, so the 0 in the third case is a filler. In the
  // second case x 8 lies beyond the lower end at x 4, so the height stays at that end's 0 instead
  // of running on below it. In the last case both ends share x 1, which gives no slope to follow,
  // and the higher end's 2 is used.
  for (const Case& c : {Case{"halfway down", 0, 2, 4, 0, 2, 3, true, 1.5f},
                        Case{"past the lower end, clamped", 0, 2, 4, 0, 8, 3, true, 0},
                        Case{"below the slope", 0, 2, 4, 0, 1, 1, false, 0},
                        Case{"ends at one x: level at the upper end", 1, 2, 1, 0, 3, 3, true, 2}}) {
    SCOPED_TRACE(c.name);
    auto* wall = Add<SideWall>("Slope", {0, 0, 0}, {20, 20});
    wall->p1 = Marker({c.p1x, c.p1y, 0});
    wall->p2 = Marker({c.p2x, c.p2y, 0});
    wall->depth = 1;
    wall->limit = -10;
    wall->SetISystem(hub);
    auto* prop = Prop({c.x, c.y, -1});
    EXPECT_EQ(wall->OnHandleInteractee(prop), c.taken);
    Step(60);
    if (c.taken) EXPECT_NEAR(prop->Bottom(), c.bottom, 1e-3);
    // Wall and prop go before the next case, so that a case meets just its own pair.
    world().DestroyNow(&wall->Owner());
    world().DestroyNow(&prop->Owner());
  }
  // Comes from the last case, the one whose ends both have x 1.
  EXPECT_TRUE(LogHas("both ends of the slope stand at x 1"));
}

// Being taken depends on two things: the isWallMount flag, shown by two props at the same spot,
// and the height at which the prop is let go.
TEST_F(YardTest, TheWallRailTakesOnlyWallMountedObjectsAndSetsThemOnItsTop) {
  auto* rail = Add<IEWallOnly>("Rail", {0, 1, 0}, {6, 0.4f});
  rail->width = 6;
  rail->height = 0.4f;
  rail->depth = 1;
  rail->SetISystem(hub);
  auto* plain = Prop({0, 1, -1});
  EXPECT_FALSE(rail->OnHandleInteractee(plain));
  auto* frame = Prop({0, 1, -1});
  frame->isWallMount = true;
  EXPECT_TRUE(rail->OnHandleInteractee(frame));
  EXPECT_TRUE(LogHas("IEWallOnly ka OnHandleInteractee"));
  Step(60);
  // The rail's centre is at y 1 and its height is 0.4, so its top is at 1 + 0.2 = 1.2. The frame
  // is let go with its lower edge at 0.5 and is lifted to that top.
  EXPECT_NEAR(frame->Bottom(), 1.2f, 1e-3);
  // A 1 x 1 prop at y 3 has its lower edge at 2.5, well over the top at 1.2, so it is refused
  // although it is wall-mounted.
  auto* high = Prop({0, 3, -1});
  high->isWallMount = true;
  EXPECT_FALSE(rail->OnHandleInteractee(high)) << "above the rail's top";
}

// --- Restricted zones --------------------------------------------------------------------------------

TEST_F(YardTest, RestrictedZonesShrinkCharactersKeepLuggageAndSendTheRestAway) {
  engine::SceneObject* away = Marker({8, -2, 0});
  auto* wall = Add<IERestrictedWall>("RestrictedWall", {-6, 0, 0}, {4, 6});
  wall->moveToPos = away;
  wall->SetISystem(hub);
  auto* area = Add<IERestrictedArea>("RestrictedRoad", {6, -3, 0}, {4, 4});
  area->moveToPos = away;
  area->SetISystem(hub);
  // The list type is spelled out because the two zones have different pointer types, from which a
  // plain braced list could not deduce a common one.
  for (IEntity* zone : std::initializer_list<IEntity*>{wall, area}) {
    SCOPED_TRACE(zone->Owner().Name());
    const engine::Vec3 at = zone->transform().Position();
    CharacterBehaviour* kid = SpawnKid({at.x, at.y, -2});
    EXPECT_TRUE(zone->OnHandleInteractee(kid));
    // The shrinking takes time, so the scale is read after two seconds and not straight after the
    // drop.
    StepSeconds(2);
    EXPECT_NEAR(kid->LocalScale().x, 0.4f, 1e-3);
    auto* suitcase = Add<IOLuggage>("Suitcase", {at.x, at.y + 1, -1});
    suitcase->SetISystem(hub);
    EXPECT_TRUE(zone->OnHandleInteractee(suitcase));
    auto* ball = Prop({at.x, at.y + 1, -1});
    EXPECT_TRUE(zone->OnHandleInteractee(ball));
    StepSeconds(1);
    // The marker stands at x 8 and the ball may end up to 5 units to its left, hence 3 to 8 with a
    // small tolerance. The same range holds for both zones, though one is at x -6 and the other at
    // x 6.
    EXPECT_LE(ball->Position().x, 8.001f);
    EXPECT_GE(ball->Position().x, 2.999f);
    EXPECT_LT(std::abs(ball->Position().x - at.x), std::abs(8 - at.x) + 5) << "sent near the marker";
  }
}

// With moveToPos left unset the drop still counts as taken: the ball keeps its x, and the log
// names the object that could not be sent.
TEST_F(YardTest, AZoneWithoutAPlaceToSendToLetsTheObjectGoWhereItIs) {
  auto* area = Add<IERestrictedArea>("RestrictedRoad", {0, -3, 0}, {10, 4});
  area->SetISystem(hub);
  auto* ball = Prop({1, -2, -1});
  EXPECT_TRUE(area->OnHandleInteractee(ball));
  StepSeconds(0.5);
  EXPECT_NEAR(ball->Position().x, 1, 1e-3);
  EXPECT_TRUE(LogHas("no place to send Prop to"));
}

// --- The character's hover and slide -----------------------------------------------------------------

TEST_F(YardTest, ADraggedCharacterLightsSensorsOpensGatesAndShrinksOverZonesUntilItLeaves) {
  auto* sensor = Add<IOCharacterSensor>("Sensor", {-6, -2, 0}, {2, 1});
  engine::Animator* pad = Animated(sensor->Owner());
  sensor->SetISystem(hub);
  auto* gate = Add<IEMiniGate>("Gate", {0, -2, 0}, {1, 2});
  engine::Animator* swing = Animated(gate->Owner());
  gate->SetISystem(hub);
  auto* zone = Add<IERestrictedWall>("Zone", {6, -2, 0}, {3, 3});
  zone->SetISystem(hub);
  CharacterBehaviour* kid = SpawnKid({0, -3.5f, -2});
  Step();
  auto* plain = AddPlace(ID::GROUND, {10, -3, 0});

  // The hover methods are called on the character, which passes the effect on to the place; the
  // place's animator shows the result at once, with no step between.
  EXPECT_TRUE(kid->OnHoverEnter(sensor));
  EXPECT_EQ(kid->sensor.Get(), sensor);
  EXPECT_EQ(StateOf(pad), "anim1");
  EXPECT_TRUE(kid->OnHover(sensor));
  kid->OnHoverExit(sensor);
  EXPECT_EQ(StateOf(pad), "anim0");
  EXPECT_EQ(kid->sensor.Get(), sensor) << "the sensor stays remembered";

  EXPECT_TRUE(kid->OnHoverEnter(gate));
  EXPECT_EQ(StateOf(swing), "anim1");
  kid->OnHoverExit(gate);
  EXPECT_EQ(StateOf(swing), "anim0");

  EXPECT_TRUE(kid->OnHoverEnter(zone));
  // Both the shrinking to 0.4 and the growing back to 1 are gradual, so each gets two seconds
  // before it is measured.
  StepSeconds(2);
  EXPECT_NEAR(kid->LocalScale().x, 0.4f, 1e-3);
  kid->OnHoverExit(zone);
  StepSeconds(2);
  EXPECT_NEAR(kid->LocalScale().x, 1, 1e-3);

  EXPECT_FALSE(kid->OnHoverEnter(plain)) << "any other place gets the base answer";
}

// The drop is given to the character's side, OnHandleInteractor, and not to the slide, so the pose
// is checked without starting a ride.
TEST_F(YardTest, ACharacterTakenByASlideSitsUnlessTheSlideKeepsItsPose) {
  for (bool sit : {true, false}) {
    SCOPED_TRACE(sit ? "sitOnHandle" : "keeps its pose");
    auto* slide = Add<IESlideOnTrack>("Slide", {0, 0, 0}, {3, 4});
    slide->sitOnHandle = sit;
    slide->SetISystem(hub);
    CharacterBehaviour* kid = SpawnKid({0, -1, -2});
    ASSERT_TRUE(kid->OnHandleInteractor(slide));
    EXPECT_EQ(Pose(*kid), sit ? "Sit" : "Stand");
    world().DestroyNow(&kid->Owner());
    world().DestroyNow(&slide->Owner());
  }
}

// Adds a slide with its top marker at y 2 and a ride template. The template is deliberately not
// assigned to animatingParentOG here: a test that wants a ride does so before the drop, and the
// one about a missing holder leaves it out.
class SlideTest : public YardTest {
 protected:
  void SetUp() override {
    YardTest::SetUp();
    holder = world().CreateObject("RideTemplate");
    ride = holder->AddComponent<EscalatorChildObject>();
    slide = Add<IESlideOnTrack>("Slide", {0, 0, 0}, {3, 4});
    slide->spawnPosition = Marker({0, 2, 0});
    slide->SetISystem(hub);
  }
  // Gives the first ride holder in the slide's list, or null while no ride is under way.
  engine::SceneObject* Holder() {
    return slide->animatingParentList.empty() ? nullptr : slide->animatingParentList.front().Get();
  }

  engine::SceneObject* holder = nullptr;
  EscalatorChildObject* ride = nullptr;
  IESlideOnTrack* slide = nullptr;
};

TEST_F(SlideTest, ASlideTakesOnlyCharactersAndCarriesEachInAHolderOfItsOwn) {
  slide->animatingParentOG = holder;
  EXPECT_FALSE(slide->OnHandleInteractee(Prop({0, 0, -1})));
  CharacterBehaviour* first = SpawnKid({0, -1, -2});
  CharacterBehaviour* second = SpawnKid({1, -1, -2});
  ASSERT_TRUE(slide->OnHandleInteractee(first));
  ASSERT_TRUE(slide->OnHandleInteractee(second));
  // The holders are looked at after 30 frames, since the characters are not expected to be on
  // their rides straight after the drop.
  Step(30);
  ASSERT_EQ(slide->animatingParentList.size(), 2u);
  // Each holder must carry a character that is also parented to that very holder. This would fail
  // if both children shared one holder or if the template itself were used for both.
  for (auto& ref : slide->animatingParentList) {
    auto* carrier = ref->GetComponent<EscalatorChildObject>();
    ASSERT_NE(carrier->ch.Get(), nullptr);
    EXPECT_EQ(&carrier->ch->transform().Parent()->Owner(), ref.Get());
  }
  // Selecting the first child takes it off the ride. After one more frame its holder has left the
  // list, while the second child's stays.
  first->OnSelected();
  Step();
  EXPECT_EQ(slide->animatingParentList.size(), 1u) << "an emptied holder goes once the slide loses a child";
}

TEST_F(SlideTest, AtTheEndOfTheRideTheCharacterLandsNearByOrGoesBackToThePalette) {
  slide->animatingParentOG = holder;
  CharacterBehaviour* kid = SpawnKid({0, -1, -2});
  ASSERT_TRUE(slide->OnHandleInteractee(kid));
  Step(30);
  engine::SceneObject* carrier = Holder();
  ASSERT_NE(carrier, nullptr);
  // Read before the end message, because the landing move shifts the character and the landing
  // range is measured from here.
  const engine::Vec3 end = kid->Position();
  // Sends by hand the message that ends the ride, so the test need not wait for an animation.
  carrier->SendMessage("OnAnimationEnd", {});
  EXPECT_TRUE(slide->MainCollider()->Enabled()) << "not yet: the landing move runs first";
  Step(30);
  EXPECT_EQ(kid->Parent(), nullptr);
  // The landing spot may lie up to 4 units to either side: a ride that ends at x 0 lands between
  // -4 and 4.
  EXPECT_LE(kid->Position().x, end.x + 4.001f);
  EXPECT_GE(kid->Position().x, end.x - 4.001f);
  // The slide's collider goes off when the character is let go and is on again within the next 1.1
  // seconds, so the slide takes no drop in between.
  EXPECT_FALSE(slide->MainCollider()->Enabled());
  StepSeconds(1.1);
  EXPECT_TRUE(slide->MainCollider()->Enabled());
}

// animatingParentOG stays null here. The drop is still accepted, but the character ends up without
// a parent instead of riding, and the collider goes off as it does after a full ride.
TEST_F(SlideTest, ASlideWithoutARideHolderLetsTheCharacterGoAtTheTop) {
  CharacterBehaviour* kid = SpawnKid({0, -1, -2});
  ASSERT_TRUE(slide->OnHandleInteractee(kid));
  Step(30);
  EXPECT_EQ(kid->Parent(), nullptr) << "let go with the slide taking no drop meanwhile";
  EXPECT_TRUE(LogHas("no ride holder to carry"));
  EXPECT_FALSE(slide->MainCollider()->Enabled());
}

// --- Grounds, walls, balcony, chamber ----------------------------------------------------------------

TEST_F(YardTest, TheGroundForAllKeepsWhatLandsOnItAndBringsItBackFromItsRecord) {
  auto* sand = Add<IEGroundForAll>("SandPit", {0, -3, 0}, {6, 2});
  sand->height = 2;
  sand->depth = 2;
  sand->SetISystem(hub);
  auto* ball = Spawn<IObject>("demo-ball", {1, -2.5f, -1});
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(sand->OnHandleInteractee(ball));
  EXPECT_EQ(ball->Parent(), sand);
  EXPECT_NEAR(ball->Position().x, 1, 1e-4);
  // The depth follows from the ball's lower edge through GetZOrder, so it is compared with that
  // function and not with a fixed number.
  EXPECT_NEAR(ball->Position().z, sand->GetZOrder(ball->Bottom()), 1e-4);
  const nlohmann::ordered_json record = sand->ToJSON(nullptr);
  ASSERT_EQ(record["children"].size(), 1u);
  // The ball is destroyed first, so that a child found later can have come from the record alone.
  world().DestroyNow(&ball->Owner());
  // Going through text turns the ordered record into the plain json type, as reading a saved file
  // would.
  sand->FromJSON(nlohmann::json::parse(record.dump()));
  Step(10);
  ASSERT_EQ(sand->ToJSON(nullptr)["children"].size(), 1u) << "saved once, back once";
  // Saving again must give the same text, which covers the whole record and not just the number of
  // children.
  EXPECT_EQ(sand->ToJSON(nullptr).dump(), record.dump());
  // The pit is centred at y -3 with height 2, so its lower edge is at -4; this prop's lower edge
  // is at -5.5.
  EXPECT_FALSE(sand->OnHandleInteractee(Prop({0, -5, -1}))) << "below its lower edge";
}

// The collider is off once the wall joins the hub and on after 2.1 seconds.
TEST_F(YardTest, TheBlockWallWaitsTwoSecondsThenDropsObjectsOnItsBaseLine) {
  auto* block = Add<IOBlockWall>("Block", {0, 2, 0}, {2, 2});
  block->SetISystem(hub);
  EXPECT_FALSE(block->MainCollider()->Enabled());
  StepSeconds(2.1);
  EXPECT_TRUE(block->MainCollider()->Enabled());
  auto* prop = Prop({0, 2.5f, -1});
  EXPECT_TRUE(block->OnHandleInteractee(prop));
  StepSeconds(1);
  // The prop comes to rest at -2, which is not the lower edge of the wall's collider: that lies at
  // 2 - 1 = 1.
  EXPECT_NEAR(prop->Bottom(), -2, 1e-3);
  EXPECT_NEAR(prop->Position().z, -1, 1e-3);
}

TEST_F(YardTest, WhatFallsOffTheBalconyIsThrownAwayAndARespawnableOneComesBack) {
  auto* balcony = Add<IOBalcony>("Balcony", {0, 0, 0}, {4, 1});
  balcony->bottomLine = -4;
  balcony->SetISystem(hub);
  EXPECT_EQ(balcony->id, ID::DUSTBIN);
  auto* ball = Prop({0, 0.5f, -1});
  // Start position and scale are read before the drop, since the fall changes both place and size.
  const engine::Vec3 start = ball->StartPosition;
  const engine::Vec3 scale = ball->LocalScale();
  EXPECT_TRUE(balcony->OnHandleInteractee(ball));
  Step(5);
  // Five frames in, the ball is still falling: it has been moved to depth 15 and has begun to
  // shrink.
  EXPECT_FLOAT_EQ(ball->Position().z, 15);
  EXPECT_LT(ball->LocalScale().x, scale.x);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(ball->LocalScale().x, scale.x) << "back to its size once thrown away";
  StepSeconds(6);
  EXPECT_NEAR(ball->Position().x, start.x, 1e-3) << "a respawnable prop comes back where it started";
}

// Smoke follows what the chamber holds: it is off when empty, on as soon as a prop is taken, and
// off again as soon as the prop leaves, with no frame needed in between.
TEST_F(YardTest, TheSmokeChamberSmokesWhileItHoldsSomethingAndRefusesAllWhileACharacterIsIn) {
  auto* chamber = Add<SmokeChamber>("Chamber", {0, -2, 0}, {3, 2});
  engine::SceneObject* smoke = world().CreateObject("Smoke", &chamber->Owner());
  chamber->smoke = smoke;
  chamber->SetISystem(hub);
  EXPECT_EQ(chamber->id, ID::COUNTER_SURFACE);
  EXPECT_FALSE(smoke->ActiveSelf());
  auto* prop = Prop({0, -1.5f, -1});
  ASSERT_TRUE(chamber->OnHandleInteractee(prop));
  EXPECT_TRUE(smoke->ActiveSelf());
  Step(40);
  // The prop is drawn to the chamber's xPos over the stepped frames, measured in the chamber's own
  // space.
  EXPECT_NEAR(prop->LocalPosition().x, chamber->xPos, 1e-4);
  prop->SetParent(nullptr);
  EXPECT_FALSE(smoke->ActiveSelf());
  CharacterBehaviour* kid = SpawnKid({0, -1.5f, -2});
  ASSERT_TRUE(chamber->OnHandleInteractee(kid));
  // The same kind of prop was accepted at this spot earlier, so the refusal comes from the
  // character now inside.
  EXPECT_FALSE(chamber->OnHandleInteractee(Prop({0, -1.5f, -1})));
}

}  // namespace
}  // namespace character_test
