/*
 * Drives the hill-climb game in a scene built in code: a track of tiles that moves along with the
 * car, motor speed, fuel and pickups, timed points and the ways a game ends. MakeHill turns a
 * Setup into a game, and tests adjust its fields or the car before Begin starts play. Most tests
 * use a floating car and place it or call its methods by hand, which keeps the numbers exact; the
 * driving tests ask for wheels and add ground of their own. Templates belong to the fixture while
 * the game only refers to them, so they are cleared only after the game using them is finished
 * with.
 */
#include "game/minigames/hillclimb/HillClimbMinigame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/hillclimb/HillClimbButton.h"
#include "game/minigames/hillclimb/HillClimbCamera.h"
#include "game/minigames/hillclimb/HillClimbCar.h"
#include "game/minigames/hillclimb/HillClimbLife.h"

namespace {

// Length of one frame in seconds; a rate times this is the change expected from one frame.
constexpr float kFrame = 1.f / 60;

// A hill-climb game made in code: tile templates (each a flat ground line of the tile's length),
// a fuel-pickup template and a car. The car floats (no gravity) unless a test asks for wheels on
// real ground.
class HillClimbTest : public minigame_test::MiniGameTest {
 protected:
  // What MakeHill builds. The defaults give a floating car at x 0 and, once play starts, three
  // tiles at -5, 5 and 15; a test names just the fields it changes.
  struct Setup {
    int templates = 2;
    int numberOfTiles = 2;
    float tileLength = 10;
    float xSpawn = -5;
    bool withCar = true;
    bool wheels = false;  // a real car: two motor-driven wheels, gravity on
    bool tutorial = false;
  };

  // Builds the game but does not start it. With withCar false it returns early, leaving the game's
  // car unset and the fixture's car and gauge as they were, so such a test must not use those two.
  HillClimbMinigame* MakeHill(Setup s) {
    HillClimbMinigame* game = MakeGame<HillClimbMinigame>("HillClimb", {.tutorial = s.tutorial});
    for (int i = 0; i < s.templates; ++i) {
      auto tile = std::make_unique<engine::SceneObject>(world(), fmt::format("Tile{}", i));
      tile->MarkTemplate();
      tile->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {s.tileLength, 0}});
      // The game gets a reference here and the fixture takes ownership on the next line; moving
      // the unique_ptr does not move the object, so the reference stays good.
      game->stage.emplace_back(tile.get());
      templates.push_back(std::move(tile));
    }
    auto pickup = std::make_unique<engine::SceneObject>(world(), "Fuel");
    pickup->MarkTemplate();
    pickup->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    pickup->AddComponent<HillClimbLife>();
    game->life = pickup.get();
    templates.push_back(std::move(pickup));
    game->numberOfTiles = s.numberOfTiles;
    game->tileLength = s.tileLength;
    game->xSpawn = s.xSpawn;
    if (!s.withCar) return game;

    engine::SceneObject* body = world().CreateObject("Car", &game->Owner());
    // With wheels the body starts at the height where they just touch ground at y 0: the anchor is
    // 0.55 below 0.95, which is 0.4, the wheel's radius. Starting lower would push the wheels into
    // the ground.
    body->transform().SetPosition({0, s.wheels ? 0.95f : 3, 0});
    body->AddComponent<engine::BoxCollider2D>()->SetSize({2.4f, 0.6f});
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    if (!s.wheels) rb->SetGravityScale(0);
    car = body->AddComponent<HillClimbCar>();
    car->minigame = game;
    car->maxspeed = 1200;
    gauge = world().CreateObject("Gauge", &game->Owner())->AddComponent<engine::Image>();
    gauge->type = engine::ImageType::Filled;
    car->Life = gauge;
    if (s.wheels) {
      for (float x : {-0.7f, 0.7f}) {
        engine::SceneObject* wheel = world().CreateObject("Wheel", &game->Owner());
        wheel->transform().SetPosition({x, 0.4f, 0});
        wheel->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
        auto* wheelBody = wheel->AddComponent<engine::Rigidbody2D>();
        auto* joint = body->AddComponent<engine::WheelJoint2D>();
        joint->SetConnectedBody(wheelBody);
        // The anchor is relative to the body and falls on the wheel's centre, so the joint starts
        // unstrained.
        joint->SetAnchor({x, -0.55f});
      }
    }
    game->car = car;
    return game;
  }

  // Tile positions along the track, oldest first.
  static std::vector<float> TileXs(const HillClimbMinigame* game) {
    std::vector<float> xs;
    // A tile that no longer exists shows up as -1e9, which matches no expected position, so a dead
    // entry left in the list fails the comparison.
    for (const auto& tile : game->activatedTiles) xs.push_back(tile ? tile->transform().Position().x : -1e9f);
    return xs;
  }
  // Objects of the pickups in the scene. The Fuel template is not among them: the fuel test
  // expects an empty list while the template still exists.
  std::vector<engine::SceneObject*> Pickups() {
    std::vector<engine::SceneObject*> out;
    for (HillClimbLife* life : world().FindObjectsOfType<HillClimbLife>()) out.push_back(&life->Owner());
    return out;
  }
  // Reports a contact to the car without running physics. The other object needs a collider, since
  // that is all the contact carries.
  static void Touch(HillClimbCar* car, engine::SceneObject& other) {
    engine::Collision2D contact;
    contact.collider = other.GetComponent<engine::Collider2D>();
    car->OnCollisionEnter(contact);
  }

  void TearDown() override {
    // Templates were built with the world, so they are released before the base class tears down.
    templates.clear();
    MiniGameTest::TearDown();
  }

  std::vector<std::unique_ptr<engine::SceneObject>> templates;
  HillClimbCar* car = nullptr;
  engine::Image* gauge = nullptr;
};

TEST_F(HillClimbTest, PlayLaysTheFirstTilesAlongTheRightAxisAndFreesTheCar) {
  HillClimbMinigame* game = MakeHill({.tutorial = true});
  game->Owner().transform().SetPosition({100, 50, 0});  // the game's own position plays no part
  car->transform().SetPosition({0, 3, 0});
  Begin(game);
  Step(5);
  // Through the tutorial the car stands still and no track exists.
  EXPECT_TRUE(car->rb2D->IsKinematic());
  EXPECT_TRUE(game->activatedTiles.empty());
  EXPECT_FALSE(game->gameStart);

  playButton->Click();
  // 4 s leave time for the countdown after the click and for the first tiles to be laid.
  Step(4 * 60);
  ASSERT_TRUE(game->gameStart);
  EXPECT_FALSE(car->rb2D->IsKinematic());
  // numberOfTiles 2 makes three tiles, laid from -5 in steps of 10; the lay point then stands at
  // -5 + 3 x 10 = 25.
  EXPECT_EQ(TileXs(game), (std::vector<float>{-5, 5, 15}));
  EXPECT_FLOAT_EQ(game->xSpawn, 25);
  // The game's object sits at y 50, so a height of 0 shows that tiles are laid in world
  // coordinates.
  for (const auto& tile : game->activatedTiles) EXPECT_FLOAT_EQ(tile->transform().Position().y, 0);
}

TEST_F(HillClimbTest, WithoutTutorialTheCarIsFreedEvenWhenItsFirstFrameComesAfterTheGames) {
  HillClimbMinigame* game = MakeHill({});
  Begin(game);
  Step(2);
  EXPECT_TRUE(car->start);
  EXPECT_FALSE(car->rb2D->IsKinematic());
}

// The track keeps numberOfTiles + 1 tiles: once the car is 45 past the point that many tiles short
// of the lay point, one tile is laid and the oldest goes, at most one a frame.
TEST_F(HillClimbTest, TheTrackMovesWithTheCarOneTileAFrame) {
  struct Case {
    const char* name;
    int numberOfTiles;
    float carX;
    std::vector<float> tiles;  // after one frame there
  } cases[] = {
      {"short of the point", 2, 49.9f, {-5, 5, 15}},  // 45 + 25 - 2 x 10 = 50
      {"past the point", 2, 50.5f, {5, 15, 25}},
      {"far past: one a frame", 2, 500, {5, 15, 25}},
      {"one tile, short", 0, 49.9f, {-5}},  // 45 + 5 - 0 = 50
      {"one tile, past", 0, 50.5f, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Done at the top of the loop, when the previous case's game is already destroyed and nothing
    // uses its templates.
    templates.clear();
    HillClimbMinigame* game = MakeHill({.numberOfTiles = c.numberOfTiles});
    // Far behind the track, so no tile is swapped before the test places the car.
    car->transform().SetPosition({-100, 3, 0});
    Begin(game);
    ASSERT_EQ(game->activatedTiles.size(), static_cast<size_t>(c.numberOfTiles) + 1);
    // The reference turns false once its tile is destroyed, where a raw pointer would be left
    // dangling.
    engine::Ref<engine::SceneObject> oldest = game->activatedTiles.front();
    // Kinematic, so that physics does not move the car off the position under test.
    car->rb2D->SetBodyType(engine::BodyType2D::Kinematic);
    car->transform().SetPosition({c.carX, 3, 0});
    Step();
    EXPECT_EQ(TileXs(game), c.tiles);
    // A dropped tile is gone from the scene, not only from the list.
    EXPECT_EQ(static_cast<bool>(oldest), c.tiles.front() == -5);
    world().Destroy(&game->Owner());
    // The tiles are destroyed separately from the game's object; any left over would stay in the
    // world for the next case.
    for (const auto& tile : game->activatedTiles) world().Destroy(tile.Get());
    Step();
  }
}

TEST_F(HillClimbTest, MotorSpeedRampsEachWayAndAButtonTurnsItAround) {
  struct Case {
    const char* name;
    float start;
    const char* command;
    // Throttle runs to negative speeds and Backing to positive ones, by 800 a second, about 13.3 a
    // frame. A speed of the opposite sign is dropped to 0 first: from 300, one Throttle gives
    // -13.3, not 286.7. The limit is tested before the step is added, so -1195 still goes on to
    // about -1208.3, while -1200 stays.
    float expected;
  } cases[] = {
      {"throttle from rest", 0, "Throttle", -800 * kFrame},
      {"throttle from backing", 300, "Throttle", -800 * kFrame},
      {"backing from throttle", -600, "Backing", 800 * kFrame},
      {"throttle passes the limit by less than a step", -1195, "Throttle", -1195 - 800 * kFrame},
      {"throttle at the limit", -1200, "Throttle", -1200},
      {"backing at the limit", 1200, "Backing", 1200},
  };
  Begin(MakeHill({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    car->speed = c.start;
    // Sent by name, as the buttons do; the assertion fails if the car has no method under that
    // name.
    ASSERT_TRUE(car->Owner().SendMessage(c.command, {}));
    EXPECT_FLOAT_EQ(car->speed, c.expected);
  }
}

TEST_F(HillClimbTest, BeforePlayTheDriveDoesNothing) {
  Begin(MakeHill({.tutorial = true}));
  // Half a second in, the tutorial is still up, so both calls must leave speed at 0 and the tank
  // full.
  Step(30);
  car->Throttle();
  car->Backing();
  EXPECT_EQ(car->speed, 0);
  EXPECT_EQ(car->Gas, 1);
}

TEST_F(HillClimbTest, AHeldButtonDrivesTheWheelsAndAReleaseLetsThemRollOnTheKeptSpeed) {
  HillClimbMinigame* game = MakeHill({.wheels = true});
  engine::SceneObject* ground = world().CreateObject("Ground", &game->Owner());
  ground->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-50, 0}, {200, 0}});
  auto* go = world().CreateObject("Go", &game->Owner())->AddComponent<HillClimbButton>();
  go->car = car;
  engine::ClickMessage throttle;
  throttle.target = &car->Owner();
  throttle.message = "Throttle";
  // While the button is held it sends this message to the car, so the name has to match one the
  // car answers to.
  go->onMouse.push_back(throttle);
  Begin(game);
  Step(30);  // settle on the wheels
  const float x0 = car->transform().Position().x;

  go->OnPointerDown({});
  Step(120);
  EXPECT_TRUE(car->Moving);
  // 120 frames at 13.3 each would make 1600, so the ramp has reached its limit of 1200; the sign
  // is negative because that is the forward direction.
  EXPECT_LT(car->speed, -1000);
  EXPECT_TRUE(car->backWheel && car->backWheel->UseMotor());
  EXPECT_TRUE(car->frontWheel && car->frontWheel->UseMotor());
  // Each wheel must have found its own joint; both pointing at one would leave the other wheel
  // without a motor.
  EXPECT_NE(car->backWheel.Get(), car->frontWheel.Get());
  EXPECT_FLOAT_EQ(car->frontWheel->Motor().motorSpeed, car->speed);
  const float x1 = car->transform().Position().x;
  EXPECT_GT(x1 - x0, 2);  // the throttle drives the car forward along the track

  go->OnPointerUp({});
  const float kept = car->speed;
  Step(30);
  EXPECT_FALSE(car->Moving);
  // With the motor off the wheels turn freely. Left on, it would hold them to the kept speed and
  // the car would not coast.
  EXPECT_FALSE(car->backWheel->UseMotor());
  EXPECT_FALSE(car->frontWheel->UseMotor());
  EXPECT_EQ(car->speed, kept);
  EXPECT_GT(car->transform().Position().x, x1);  // rolling on

  // Pressed again, the ramp goes on from the speed kept.
  car->speed = -500;
  go->OnPointerDown({});
  Step();
  // Exactly one frame's step is added to the speed, with no restart from 0, because the direction
  // is the same as before.
  EXPECT_FLOAT_EQ(car->speed, -500 - 800 * kFrame);
  // A button hidden while held lets go: the car must not drive on by itself.
  go->Owner().SetActive(false);
  EXPECT_FALSE(car->Moving);
  EXPECT_FALSE(go->buttonHeld);
}

TEST_F(HillClimbTest, BackingIntoADeadEndEndsTheGame) {
  HillClimbMinigame* game = MakeHill({.wheels = true});
  engine::SceneObject* ground = world().CreateObject("Ground", &game->Owner());
  ground->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-50, 0}, {200, 0}});
  engine::SceneObject* wall = world().CreateObject("Wall", &game->Owner());
  wall->SetTag(HillClimbCar::DeadEndTag);
  // The wall's near face is at -3.5 and the car reaches 1.2 behind its centre, so they meet with
  // the car near -2.3, which the last check allows for with -1.5.
  wall->transform().SetPosition({-4, 3, 0});
  wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, 6});
  auto* back = world().CreateObject("Back", &game->Owner())->AddComponent<HillClimbButton>();
  back->car = car;
  engine::ClickMessage backing;
  backing.target = &car->Owner();
  backing.message = "Backing";
  back->onMouse.push_back(backing);
  Begin(game);
  Step(30);
  back->OnPointerDown({});
  Step(3 * 60);
  EXPECT_GT(car->speed, 0);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_LT(car->transform().Position().x, -1.5f);
}

// Fuel burns 1/50 a second into the gauge; a pickup adds 0.3 without bound; an empty tank ends the
// game once, and nothing after that revives it or pays again.
TEST_F(HillClimbTest, FuelDrainsPickupsRefillAndAnEmptyTankEndsTheGameOnce) {
  HillClimbMinigame* game = MakeHill({});
  car->Gas = 0.1f;
  Begin(game);
  Step(60);
  // About 0.02 is burnt in a second, leaving close to 0.08. The margin of two frames' fuel means
  // that it does not matter on which frame burning began.
  EXPECT_NEAR(car->Gas, 0.1f - 61 * kFrame / 50, 2 * kFrame / 50);
  EXPECT_FLOAT_EQ(gauge->FillAmount(), car->Gas);

  // A pickup touched by the car's body pays; the same touch again, or a wheel, does not.
  engine::SceneObject* can = world().Instantiate(*game->life, &game->Owner());
  engine::SceneObject* wheel = world().CreateObject("Wheel", &game->Owner());
  auto* wheelCollider = wheel->AddComponent<engine::CircleCollider2D>();
  auto* life = can->GetComponent<HillClimbLife>();
  const float gas = car->Gas;
  // The wheel has no car on its object, so the touch must leave both the fuel and the pickup as
  // they were.
  life->OnTriggerEnter(*wheelCollider);
  EXPECT_FLOAT_EQ(car->Gas, gas);
  // Two touches with no step between: the pickup still exists for the second, yet just one 0.3 is
  // added.
  life->OnTriggerEnter(*car->GetComponent<engine::Collider2D>());
  life->OnTriggerEnter(*car->GetComponent<engine::Collider2D>());
  EXPECT_FLOAT_EQ(car->Gas, gas + 0.3f);
  Step();
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(gauge->FillAmount(), car->Gas);  // below 1 it shows as it is

  car->Gas = 1.5f;
  Step();
  EXPECT_EQ(gauge->FillAmount(), 1);  // above 1 the gauge is full

  // Play goes on for 5 s to collect at least 2 points, so that the payout below is not zero. The
  // tank of 1.5 loses only 0.1 in that time.
  Step(5 * 60);
  // 0.001 burns up in 0.05 s, which is 3 frames, so 5 are enough to end the game.
  car->Gas = 0.001f;
  Step(5);
  ASSERT_TRUE(game->IsGameOver());
  const int coins = Coins();
  const int score = game->CurrentScore();
  EXPECT_EQ(game->CoinsPaid(), score);
  EXPECT_GE(score, 2);
  engine::SceneObject* wall = world().CreateObject("Wall", &game->Owner());
  wall->SetTag(HillClimbCar::DeadEndTag);
  wall->AddComponent<engine::BoxCollider2D>();
  // From here the test tries what could end or revive the game again: a dead end, a ground contact
  // and fresh fuel.
  Touch(car, *wall);
  game->OnCollisionWithGround();
  car->Gas = 1;
  Step(5 * 60);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(game->CurrentScore(), score);
  EXPECT_EQ(car->Gas, 1);  // fuel no longer burns
  EXPECT_EQ(EventsWith("MiniGame", "MiniGameCompleted"), 1);
}

// A point every 2 s of play (the first frame after 2 s passed), each with a one-in-ten pickup.
TEST_F(HillClimbTest, APointComesEveryTwoSecondsUntilTheGameEnds) {
  HillClimbMinigame* game = MakeHill({});
  game->scorePerExperience = 2;
  Begin(game);
  // 119 frames stay just under 2 s; 3 more go past it.
  Step(119);
  EXPECT_EQ(game->CurrentScore(), 0);
  Step(3);
  EXPECT_EQ(game->CurrentScore(), 1);
  Step(20 * 60);
  // A point takes 121 frames, since 2 s must have passed, not merely been reached. The 1322 frames
  // so far hold 10 such spans; at 120 frames each they would hold 11.
  EXPECT_EQ(game->CurrentScore(), 10);
  // Pickups stand 5 above a live tile's origin.
  for (engine::SceneObject* can : Pickups()) {
    EXPECT_FLOAT_EQ(can->transform().Position().y, 5);
    const float x = can->transform().Position().x;
    // The car has stood still at x 0, so the track still has its first three tiles.
    EXPECT_TRUE(x == -5 || x == 5 || x == 15) << x;
  }
  engine::SceneObject* wall = world().CreateObject("Wall", &game->Owner());
  wall->SetTag(HillClimbCar::DeadEndTag);
  wall->AddComponent<engine::BoxCollider2D>();
  Touch(car, *wall);
  ASSERT_TRUE(game->IsGameOver());
  Step(10 * 60);
  EXPECT_EQ(game->CurrentScore(), 10);
  // 10 points at 1 per coin and 2 per experience point.
  EXPECT_EQ(game->CoinsPaid(), 10);
  EXPECT_EQ(game->ExperiencePaid(), 5);
}

TEST_F(HillClimbTest, PickupsComeAboutOnceInTenPoints) {
  HillClimbMinigame* game = MakeHill({});
  // 600 s burn 12 units, so a normal tank of 1 would end the game long before the count means
  // anything.
  car->Gas = 100;
  Begin(game);
  Step(600 * 60);
  ASSERT_GT(game->CurrentScore(), 290);
  const size_t cans = Pickups().size();
  // 36000 frames at 121 a point give 297 points, so about 30 pickups are expected. The spread is
  // near 5, and the bounds lie more than three times that away on either side. The floating car
  // touches none of them, so none are used up.
  EXPECT_GT(cans, 12u);
  EXPECT_LT(cans, 50u);
}

TEST_F(HillClimbTest, BadContentEndsTheGameCleanly) {
  struct Case {
    const char* name;
    Setup setup;
    const char* logged;
  } cases[] = {
      {"no tiles", {.templates = 0}, "has no first track tile"},
      {"no car", {.withCar = false}, "has no car"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    templates.clear();
    HillClimbMinigame* game = MakeHill(c.setup);
    Begin(game);
    Step(3);
    EXPECT_TRUE(LogHas(c.logged));
    EXPECT_TRUE(game->IsGameOver());
    // Play must not have begun: the game ends before any tile is laid.
    EXPECT_FALSE(game->gameStart);
    EXPECT_TRUE(game->activatedTiles.empty());
    world().Destroy(&game->Owner());
    Step();
  }
}

TEST_F(HillClimbTest, NegativeTileCountIsTakenAsZero) {
  HillClimbMinigame* game = MakeHill({.numberOfTiles = -3});
  Begin(game);
  Step();
  EXPECT_TRUE(LogHas("numberOfTiles -3 is below 0"));
  // Taken as 0, the count still gives one tile, because the track holds numberOfTiles + 1.
  EXPECT_EQ(game->activatedTiles.size(), 1u);
}

TEST_F(HillClimbTest, TheCameraFollowsTheCarEveryPhysicsStep) {
  HillClimbMinigame* game = MakeHill({});
  auto* follow = game->Owner().GetComponentInChildren<engine::Camera>(true)->Owner().AddComponent<HillClimbCamera>();
  follow->target = &car->Owner();
  Begin(game);
  car->transform().SetPosition({12, 7, 0});
  Step(3);
  // x and y are the car's, while z is -10 and not the car's 0. The car has no gravity here, so it
  // is still where it was put.
  EXPECT_EQ(game->Camera()->transform().Position(), (engine::Vec3{12, 7, -10}));
}

}  // namespace
