/*
 * Drives the balls, balloons, animals and feeding props of a town scene by calling their handlers
 * directly, then reads back positions, flags, animator states and log lines. The fixture supplies
 * the world, the hub and a clock that moves on through Step and Seconds. Where set-up reads a
 * field, the object is made with AddEntity, filled in and then given the hub through SetISystem.
 * Much of the code under test works over several frames, so the time waited before a check is part
 * of the case.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/care/PetBowl_PetS.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/bases/town/IOBall.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEWall.h"
#include "game/objects/town/BallonActPumper_Garden.h"
#include "game/objects/town/Ballon_BP.h"
#include "game/objects/town/Bed_PetS.h"
#include "game/objects/town/Chameleon_Beach.h"
#include "game/objects/town/CheeseNMice_Home.h"
#include "game/objects/town/Hen.h"
#include "game/objects/town/HoverToGiveFood.h"
#include "game/objects/town/IOBalloon.h"
#include "game/objects/town/IOFoodBowl.h"
#include "TownFixture.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using ID = Core::ID;

class BallsAndAnimalsTest : public town_test::TownTest<> {
 protected:
  // Turns the local x axis by the object's rotation and returns its y part, which for a pure roll
  // is the sine of the angle: 40 degrees gives about 0.643. Negative means clockwise. Angles such
  // as 30 and 150 degrees give the same value, so it suits small tilts only.
  static float RollZ(IObject& object) { return (object.transform().LocalRotation() * engine::Vec3{1, 0, 0}).y; }
};

// A throw to the right with the step (0.3, 0.1): the first physics step keeps 1 - friction of it,
// the ball rolls clockwise, and at the right bound the horizontal velocity turns, scaled by the
// elasticity.
TEST_F(BallsAndAnimalsTest, AThrownBallStepsKeepsFrictionAndBouncesOffTheBounds) {
  auto* ball = Bound<IOBall>("Ball", {0, 0, 0});
  ball->friction = 0.1f;
  ball->gravity = -0.01f;
  ball->elasticity = 0.5f;
  EXPECT_FLOAT_EQ(ball->colliderSize.x, 0.5f) << "half the 1 x 1 box";
  // The last drag step becomes the throw velocity, so it has to come before SetUpSimulation.
  ball->OnMoved({0.3f, 0.1f});
  EXPECT_LT(RollZ(*ball), 0) << "a step right rolls it clockwise";
  // The first argument is the floor height and the second the depth. The ball's centre rests half
  // its height above the floor: -2 + 0.5 = -1.5.
  ball->SetUpSimulation(-2, 3);
  EXPECT_FLOAT_EQ(ball->groundLevel, -1.5f);
  EXPECT_TRUE(ball->simulate);
  ball->SimulateBounce();
  EXPECT_NEAR(ball->newPosition.x, 0.27f, 1e-5f);
  // Friction applies to the old velocity before gravity is added: 0.1 x 0.9 - 0.01 = 0.08. Adding
  // gravity first would give 0.081, which the tolerance tells apart.
  EXPECT_NEAR(ball->newPosition.y, 0.1f * 0.9f - 0.01f, 1e-5f);
  EXPECT_NEAR(ball->Position().z, 3, 1e-5f) << "at the wall's depth";

  // The next step would go to 0.27 + 0.243 = 0.513, past this limit, so the ball is put exactly on
  // 0.4.
  ball->rightLimit = 0.4f;
  ball->SimulateBounce();
  EXPECT_FLOAT_EQ(ball->newPosition.x, 0.4f);
  // This is the velocity of the step that hit the bound. The step after it moves by -0.243 x 0.5 x
  // 0.9, about -0.109.
  const float vx = 0.27f * 0.9f;
  ball->SimulateBounce();
  EXPECT_NEAR(ball->newPosition.x - 0.4f, -vx * 0.5f * 0.9f, 1e-5f) << "back with elasticity x friction";

  ball->OnPointerDown({0.4f, 0}, 0);
  EXPECT_FALSE(ball->simulate) << "holding it stops the bounce";
}

// The velocity is not stored on its own but is the difference between newPosition and oldPosition,
// so a bounce is made by moving oldPosition to the other side of the surface.
TEST_F(BallsAndAnimalsTest, ABallOnTheGroundBouncesUpAndAWallTakesIt) {
  auto* ball = Bound<IOBall>("Ball", {0, -1.4f, 0});
  ball->elasticity = 0.8f;
  ball->gravity = -0.05f;
  auto* wall = Bound<Core::Entities::IEWall>("Wall", {0, 2, 5});
  ASSERT_TRUE(wall->OnHandleInteractee(ball)) << "a wall whose bottom lies below the ball takes it";
  ASSERT_TRUE(ball->simulate);
  // Replaces the level that came from the wall, after the wall has started the simulation. The
  // ground is now 0.1 below the ball, near enough to be reached in two steps of falling at -0.05.
  ball->groundLevel = -1.5f;
  for (int i = 0; i < 2; ++i) ball->SimulateBounce();
  EXPECT_FLOAT_EQ(ball->newPosition.y, -1.5f);
  // With oldPosition below newPosition the difference points up, so the next step lifts the ball.
  EXPECT_LT(ball->oldPosition.y, -1.5f) << "the vertical velocity turned";
  ball->SimulateBounce();
  EXPECT_GT(ball->newPosition.y, -1.5f) << "it rises again";
}

// The balloon's direction is the step scaled to length 0.1; a step too short to have a direction
// leaves it still.
TEST_F(BallsAndAnimalsTest, ABalloonCapsItsThrowAtATenth) {
  auto* balloon = Bound<IOBalloon>("Balloon", {0, 0, 0});
  struct Case {
    engine::Vec2 step;
    engine::Vec3 direction;
  };
  // The step (3, 4) has length 5 and is scaled by 0.1 / 5 to (0.06, 0.08). The zero step has no
  // length to divide by and must give zero, not NaN.
  for (const Case& c : {Case{{3, 4}, {0.06f, 0.08f, 0}}, Case{{-0.3f, 0}, {-0.1f, 0, 0}}, Case{{0, 0}, {0, 0, 0}}}) {
    SCOPED_TRACE(fmt::format("step ({}, {})", c.step.x, c.step.y));
    balloon->OnMoved(c.step);
    EXPECT_NEAR(balloon->direction.x, c.direction.x, 1e-6f);
    EXPECT_NEAR(balloon->direction.y, c.direction.y, 1e-6f);
  }
  // The loop ended with the zero step, so the balloon needs a new throw before its start can be
  // measured.
  balloon->OnMoved({3, 4});
  balloon->SetUpSimulation(-2, 0);
  EXPECT_NEAR(balloon->newPosition.x - balloon->oldPosition.x, 0.06f, 1e-6f) << "it leaves with that step";
}

// Set-up keeps the size of the template's gravity but may turn its sign, so gravity is assigned
// before SetISystem. Forty balloons are enough to see both signs; with even odds, all forty
// agreeing has a chance of 2 in 2^40.
TEST_F(BallsAndAnimalsTest, ABalloonFromATemplateSinksOrRises) {
  int rising = 0;
  for (int i = 0; i < 40; ++i) {
    auto* balloon = AddEntity<IOBalloon>("Balloon", {0, 0, 0});
    balloon->gravity = -0.01f;
    balloon->SetISystem(hub);
    EXPECT_FLOAT_EQ(std::abs(balloon->gravity), 0.01f);
    if (balloon->gravity > 0) ++rising;
  }
  EXPECT_GT(rising, 0);
  EXPECT_LT(rising, 40);
}

// The pump turns the dropped toy into a balloon on the same object: the toy's own behaviour has
// left the hub by then, the balloon is keyed there in its place with the toy's template, it grows
// to full size after 2 s, a throw onto a wall bounces it and the room saves it under the toy's GUID.
TEST_F(BallsAndAnimalsTest, ThePumpMakesARegisteredBalloonThatBouncesAndIsSaved) {
  auto* pump = Bound<BallonActPumper_Garden>("Pump", {0, 0, 0});
  engine::SceneObject* pin = world().CreateObject("Pin", &pump->Owner());
  pin->transform().SetPosition({1, 2, 0});
  pump->pinLocation = pin;
  EXPECT_EQ(pump->id, ID::BALLONPUMPER);
  auto* toy = AddEntity<IOSimple>("Toy", {0, 0, 0});
  // The GUID and the path are given to the toy before the pump takes it, because the balloon has
  // to inherit them.
  toy->SetGUID("toy-guid");
  toy->path = "Prefabs/Toy";
  toy->SetISystem(hub);
  // The scene object outlives the swap but the toy's behaviour does not. Its owner and its key are
  // therefore read now, and `toy` must not be used after the Step below.
  engine::SceneObject& object = toy->Owner();
  const int key = toy->GetInstanceID();

  ASSERT_TRUE(pump->OnHandleInteractee(toy));
  auto* second = AddEntity<IOSimple>("Second", {0, 0, 0});
  second->SetISystem(hub);
  EXPECT_FALSE(pump->OnHandleInteractee(second)) << "not within the frame it took the first";
  Step();
  auto* balloon = object.GetComponent<IOBalloon>();
  ASSERT_NE(balloon, nullptr);
  // A lookup by the base type would also find a toy behaviour left on the object, so getting the
  // balloon here shows that it took the toy's place.
  EXPECT_EQ(object.GetComponent<IObject>(), balloon) << "the toy's behaviour is gone";
  EXPECT_EQ(hub->GetIEntityByInstanceId(key), balloon) << "the hub keys the balloon";
  EXPECT_EQ(balloon->TemplateGuid(), "toy-guid");
  EXPECT_EQ(balloon->AssetPath(), "Prefabs/Toy");
  EXPECT_FLOAT_EQ(balloon->gravity, -0.00075f);
  EXPECT_FLOAT_EQ(balloon->friction, 0.012f);
  EXPECT_FLOAT_EQ(balloon->elasticity, 0.9f);
  EXPECT_FLOAT_EQ(balloon->colliderSize.x, 0.5f) << "set up as a new entity";
  EXPECT_NEAR(balloon->LocalScale().x, 0.2f, 1e-5f);
  EXPECT_TRUE(pump->OnHandleInteractee(second)) << "the pump takes another once the toy's behaviour is gone";
  Seconds(3);
  EXPECT_NEAR(balloon->LocalScale().x, 1, 0.01f);
  EXPECT_NEAR(balloon->Position().x, 1, 1e-3f) << "tied at the pin";

  // The throw comes before the wall takes the balloon, because the simulation starts with the
  // direction stored by then.
  balloon->OnMoved({0.5f, 0});
  auto* wall = Bound<Core::Entities::IEWall>("Wall", {0, 2, 5});
  ASSERT_TRUE(wall->OnHandleInteractee(balloon));
  EXPECT_TRUE(balloon->simulate);
  const float x = balloon->newPosition.x;
  balloon->SimulateBounce();
  EXPECT_GT(balloon->newPosition.x, x);

  nlohmann::ordered_json record = balloon->ToJSON(nullptr);
  EXPECT_EQ(record.value("guid", ""), "toy-guid");
  nlohmann::ordered_json room = hub->ExportJSON();
  int saved = 0;
  // Adds 1 for a matching record. A sum of 0 would mean the balloon was not saved, and 2 that the
  // toy was still saved beside it.
  for (const auto& item : room["items"]) saved += item.value("guid", "") == "toy-guid";
  EXPECT_EQ(saved, 1) << room.dump();
}

// The hen walks to the eating place `radius` from the centre on the side it came from and faces
// the bowl; one let go at the very centre eats on the left. Taken away it stands forward at once.
TEST_F(BallsAndAnimalsTest, AHenEatsBesideTheBowlOnItsSideAndOneAtTheCentreOnTheLeft) {
  struct Case {
    const char* name;
    engine::Vec3 at;
    engine::Vec2 place;
    float scaleX;
  };
  // The place is the hen's direction from the bowl stretched to the radius: (3, 0) becomes (2, 0)
  // and (0, 5) becomes (0, 2). A scale of -1 mirrors the hen on the right so that it looks left at
  // the bowl.
  const Case cases[] = {
      {"right", {3, 0, 0}, {2, 0}, -1},
      {"left", {-1, 0, 0}, {-2, 0}, 1},
      {"above", {0, 5, 0}, {0, 2}, 1},
      {"centre", {0, 0, 0}, {-2, 0}, 1},
  };
  auto* bowl = Bound<IOFoodBowl>("Bowl", {0, 0, 0});
  bowl->radius = 2;
  bowl->moveSpeed = 2;
  EXPECT_EQ(bowl->id, ID::BIG_JAR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* hen = AddEntity<Hen>("Hen", c.at);
    hen->henAnimation = AddAnimator(hen->Owner());
    hen->SetISystem(hub);
    EXPECT_EQ(hen->id, ID::PET);
    EXPECT_TRUE(hen->onReleaseFilter.IsMatch(ID::BIG_JAR));
    ASSERT_TRUE(bowl->OnHandleInteractee(hen));
    Seconds(1);
    EXPECT_NEAR(hen->LocalPosition().x, c.place.x, 1e-3f);
    EXPECT_NEAR(hen->LocalPosition().y, c.place.y, 1e-3f);
    EXPECT_NEAR(hen->LocalPosition().z, -4, 1e-3f);
    EXPECT_NEAR(hen->LocalScale().x, c.scaleX, 1e-3f);
    EXPECT_EQ(bowl->hens.size(), 1u);
    EXPECT_EQ(StateOf(*hen->henAnimation), "Eat");
    // Losing its parent is how the hen learns that it was taken away. The checks below follow with
    // no Step between, so the pose, the scale and the bowl's list must change within this call.
    hen->SetParent(nullptr);
    EXPECT_EQ(StateOf(*hen->henAnimation), "Idle");
    EXPECT_FLOAT_EQ(hen->LocalScale().x, 1);
    EXPECT_TRUE(bowl->hens.empty());
    // The next case expects exactly one hen at the bowl, so this one is removed and a frame passes
    // before the loop goes on.
    world().Destroy(&hen->Owner());
    Step();
  }
  auto* other = Bound<IOSimple>("Toy", {0, 0, 0});
  EXPECT_FALSE(bowl->OnHandleInteractee(other)) << "only hens";
}

// Entering the hover marks the bowl as filled at once, while the food's fade and the scoop's tilt
// take time. Leaving turns the scoop level again.
TEST_F(BallsAndAnimalsTest, TheScoopFillsAnEmptyPetBowlAndTiltsWhileOverIt) {
  auto* bowl = Bound<PetBowl_PetS>("PetBowl", {0, 0, 0});
  engine::SceneObject* food = world().CreateObject("Food", &bowl->Owner());
  bowl->food = food->AddComponent<engine::SpriteRenderer>();
  // The food starts fully transparent so that the fade to alpha 1 can be seen.
  bowl->food->SetColor({1, 1, 1, 0});
  auto* scoop = Bound<HoverToGiveFood>("Scoop", {0, 0, 0});
  scoop->rotation = 40;
  EXPECT_EQ(bowl->id, ID::FOOD_BOWL);
  EXPECT_TRUE(scoop->onReleaseFilter.IsMatch(ID::FOOD_BOWL));
  EXPECT_TRUE(scoop->OnHoverEnter(bowl));
  EXPECT_FALSE(bowl->empty);
  Seconds(1);
  EXPECT_FLOAT_EQ(bowl->food->GetColor().a, 1) << "faded in within half a second";
  EXPECT_NEAR(RollZ(*scoop), std::sin(40 * 3.14159265f / 180), 1e-2f);
  scoop->OnHoverExit(bowl);
  Seconds(2);
  EXPECT_NEAR(RollZ(*scoop), 0, 1e-3f);
  auto* toy = Bound<IOSimple>("Toy", {0, 0, 0});
  EXPECT_FALSE(scoop->OnHoverEnter(toy));
}

TEST_F(BallsAndAnimalsTest, APartyBalloonLetsOutACopyAtEachTap) {
  auto* hidden = AddEntity<IOSimple>("Sweet", {0, 0, 0});
  hidden->Owner().SetActive(false);
  auto* balloon = Bound<Ballon_BP>("PartyBalloon", {2, 1, 0});
  balloon->hiddenObj = hidden;
  // Counted once the balloon itself is in the hub, so the later difference is the copies alone,
  // one for each tap.
  const std::size_t before = hub->iObjects.size();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(balloon->OnTap({2, 1}, 0));
  EXPECT_EQ(hub->iObjects.size(), before + 3);
  balloon->respawnable = false;
  EXPECT_TRUE(balloon->OnTap({2, 1}, 0));
  EXPECT_EQ(hub->iObjects.size(), before + 3) << "only a respawnable balloon lets copies out";
}

TEST_F(BallsAndAnimalsTest, TheChameleonShowsWhileHeldAndFadesToAFifth) {
  auto* chameleon = Bound<Chameleon_Beach>("Chameleon", {0, 0, 0});
  chameleon->SPrite = chameleon->Owner().AddComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(chameleon->onReleaseFilter.IsMatch(ID::TREE));
  chameleon->OnSelected();
  Seconds(2);
  // The alpha is not capped at 1 while the chameleon is held, so the fade starts from a higher
  // value and its length depends on how long it was held.
  EXPECT_GT(chameleon->SPrite->GetColor().a, 1);
  chameleon->OnReleased();
  EXPECT_TRUE(LogHas("Fading out"));
  Seconds(0.7f);
  EXPECT_GT(chameleon->SPrite->GetColor().a, 0.2f);
  Seconds(0.5f);
  const float kept = chameleon->SPrite->GetColor().a;
  EXPECT_LE(kept, 0.2f);
  // The last fade step may land a little under 0.2, so the end value is checked as a band from
  // 0.17 to 0.2 and then for staying put.
  EXPECT_GT(kept, 0.17f);
  Seconds(1);
  EXPECT_FLOAT_EQ(chameleon->SPrite->GetColor().a, kept) << "it stays faintly visible";
}

// The hole sends its mouse from where it stands to the cheese place and on to its home. Waiting 9
// s leaves a second to spare, and the cheese ends as the mouse's child at the same x.
TEST_F(BallsAndAnimalsTest, TheMouseFetchesFoodHomeIn8Seconds) {
  auto* hole = Bound<CheeseNMice_Home>("Hole", {0, 0, 0});
  auto* mouse = Bound<IOSimple>("Mouse", {0, 0, 0});
  engine::SceneObject* cheesePlace = world().CreateObject("CheesePos", &hub->Owner());
  cheesePlace->transform().SetPosition({2, 0, 0});
  engine::SceneObject* home = world().CreateObject("MicePos", &hub->Owner());
  home->transform().SetPosition({-3, 1, 0});
  hole->mice = mouse;
  hole->chessePos = cheesePlace;
  hole->micePos = home;
  EXPECT_EQ(hole->id, ID::COOKING_POT);
  auto* toy = Bound<IOSimple>("Toy", {0, 0, 0});
  EXPECT_FALSE(hole->OnHandleInteractee(toy));
  auto* cheese = Bound<Fablewick::DidivurAvuvo::IOEatableItem>("Cheese", {4, 0, 0});
  ASSERT_TRUE(hole->OnHandleInteractee(cheese));
  Seconds(9);
  EXPECT_EQ(cheese->Parent(), mouse);
  EXPECT_NEAR(mouse->Position().x, -3, 1e-3f);
  EXPECT_NEAR(cheese->Position().x, -3, 1e-2f);
}

TEST_F(BallsAndAnimalsTest, ThePetBedTakesOneFourLeggedSleeperUnlessForPets) {
  auto* bed = Bound<Bed_PetS>("PetBed", {0, 0, 0});
  engine::SceneObject* sheet = world().CreateObject("BedSheet", &bed->Owner());
  bed->sleepPoint = {0.5f, 0.2f, -1};
  bed->playAnimOnHandle = true;
  // Init runs after the sheet and the sleep point are in place, since it works from both: the
  // sheet's depth becomes the sleep point's -1 less 0.02, which is -1.02.
  bed->Init();
  EXPECT_EQ(bed->id, ID::BED);
  auto* animal = Bound<IOSimple>("Dog", {3, 0, 0});
  // The bed judges a sleeper by its id, so a simple object with this id is enough. The same animal
  // is refused and then accepted, with ForPets the one thing changed.
  animal->id = ID::FOUR_LEGGED;
  auto* toy = Bound<IOSimple>("Toy", {3, 0, 0});
  bed->ForPets = true;
  EXPECT_FALSE(bed->OnHandleInteractee(animal));
  bed->ForPets = false;
  EXPECT_FALSE(bed->OnHandleInteractee(toy)) << "only four-legged sleepers";
  ASSERT_TRUE(bed->OnHandleInteractee(animal));
  Seconds(1);
  EXPECT_NEAR(animal->LocalPosition().x, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(sheet->transform().LocalPosition().z, -1.02f);
  EXPECT_EQ(bed->GetCharacter(), nullptr) << "it remembers only a cat";
  EXPECT_EQ(bed->GetTemplateGuidForStaticObject(), "");
}

}  // namespace
