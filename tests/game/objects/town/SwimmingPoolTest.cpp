/*
 * Checks what a pool does to objects handed to it: which ones it takes, how they bob, how the
 * water changes colour, what happens to a character's legs, and what ends up in the saved record.
 * The tests call the pool's handlers directly, then step the world and read the outcome from
 * parents, local positions, sprite colours and JSON. An object leaves by being detached from its
 * parent, with no separate call on the pool, so the tests depend on the pool noticing that by
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/IOBathBomb.h"
#include "game/objects/town/IOSwimmingPool.h"
#include "game/characters/CharacterFixture.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using ID = Core::ID;
using character_test::CharacterBehaviour;

class SwimmingPoolTest : public character_test::CharacterTest {
 protected:
  // The water sprite and the local placement are set before SetISystem, so the pool is bound with
  // them in place. localY 0.5 is the height that swimmers are later expected to bob about, and
  // localZ -0.1 is the depth a restored swimmer is checked against.
  IOSwimmingPool* Pool(float width = 8) {
    auto* pool = Add<IOSwimmingPool>("Pool", {0, -2, -1}, {width, 2});
    pool->localY = 0.5f;
    pool->localZ = -0.1f;
    engine::SceneObject* water = world().CreateObject("Water", &pool->Owner());
    pool->waterSprites.emplace_back(water->AddComponent<engine::SpriteRenderer>());
    pool->SetISystem(hub);
    return pool;
  }
  IOSimple* Toy(const char* name, engine::Vec3 at, engine::Vec2 size = {1, 1}) {
    auto* toy = Add<IOSimple>(name, at, size);
    toy->SetISystem(hub);
    return toy;
  }
  // The highest and lowest local y the swimmer takes over a few seconds.
  std::pair<float, float> BobRange(IObject& swimmer) {
    // Both limits start far outside any reachable height, so the first step replaces them.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 400; ++i) {
      Step();
      low = std::min(low, swimmer.LocalPosition().y);
      high = std::max(high, swimmer.LocalPosition().y);
    }
    return {low, high};
  }
};

// Which kinds a pool takes, per its flags and the dropped object's id; a refused one lands on the
// pool's bottom edge in front of it.
TEST_F(SwimmingPoolTest, APoolTakesOrRefusesPerFlagAndId) {
  struct Case {
    bool onlyCharacter, onlyFourLegged;
    int id;
    bool taken;
  };
  // The last row sets both flags and still expects a SIMPLE object to be taken, so the two flags
  // do not add up to a stricter filter.
  const Case cases[] = {
      {false, false, ID::SIMPLE, true},       {false, false, ID::FOUR_LEGGED, true}, {true, false, ID::FOUR_LEGGED, false},
      {true, false, ID::CHARACTER, true},     {false, true, ID::CHARACTER, false},   {false, true, ID::FOUR_LEGGED, true},
      {true, true, ID::SIMPLE, true},
  };
  IOSwimmingPool* pool = Pool();
  EXPECT_EQ(pool->id, ID::SWIMMINGPOOL);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("onlyCharacter {} onlyFourLegged {} id {}", c.onlyCharacter, c.onlyFourLegged, c.id));
    pool->onlyCharacter = c.onlyCharacter;
    pool->onlyFourLegged = c.onlyFourLegged;
    IOSimple* toy = Toy("Toy", {1, -1, -45});
    toy->id = c.id;
    EXPECT_EQ(pool->OnHandleInteractee(toy), c.taken);
    if (!c.taken) {
      // A refusal alone moves nothing here. The test makes the follow-up call itself and gives the
      // toy 30 steps to come to rest.
      EXPECT_TRUE(pool->OnObstructInteractee(toy));
      Step(30);
      EXPECT_NEAR(toy->Bottom(), pool->Bottom(), 1e-3f) << "set down on the pool's bottom edge";
      EXPECT_NEAR(toy->Position().z, -1.5f, 1e-3f) << "in front of the pool";
    } else {
      EXPECT_EQ(toy->Parent(), pool);
    }
    // One pool serves all the cases, so the toy is detached before it is destroyed and a step
    // passes before the next one arrives.
    toy->SetParent(nullptr);
    world().Destroy(&toy->Owner());
    Step();
  }
}

// A swimmer bobs by 0.05 x the height of the last object taken, fully at the centre and not at the
// edge; a pool of no width bobs nothing.
TEST_F(SwimmingPoolTest, BobStrengthFallsTowardsTheEdgeAndFollowsTheLastDrop) {
  IOSwimmingPool* pool = Pool(8);
  IOSimple* centre = Toy("Centre", {0, -1, -45});
  ASSERT_TRUE(pool->OnHandleInteractee(centre));
  auto [low, high] = BobRange(*centre);
  // The toy is 1 high, so the amplitude is 0.05 and the range runs from 0.45 to 0.55, twice the
  // amplitude.
  EXPECT_NEAR(high - low, 2 * 0.05f, 2e-3f);
  EXPECT_NEAR((high + low) / 2, 0.5f, 2e-3f) << "about the water line";

  // With a width of 8 the edge lies 4 from the centre, exactly where this toy is dropped. Its
  // height of 4 sets the pool's amplitude to 0.05 x 4 = 0.2 although it does not move itself.
  IOSimple* tall = Toy("Tall", {4, -1, -45}, {1, 4});
  ASSERT_TRUE(pool->OnHandleInteractee(tall));
  Step(2);
  auto [tallLow, tallHigh] = BobRange(*tall);
  EXPECT_NEAR(tallHigh - tallLow, 0, 1e-4f) << "at half the width it does not bob";
  // Measured again without a new drop, the centre toy now swings between about 0.3 and 0.7.
  std::tie(low, high) = BobRange(*centre);
  EXPECT_NEAR(high - low, 2 * 0.2f, 5e-3f) << "the small one bobs with the tall one's amplitude";

  IOSwimmingPool* flat = Add<IOSwimmingPool>("Flat", {0, 3, -1}, {0, 2});
  flat->SetISystem(hub);
  EXPECT_TRUE(LogHas("a pool of no width"));
  // Zero is expected even at the centre, where the bob is otherwise strongest. A NaN from a
  // division by the width would fail this comparison too.
  EXPECT_FLOAT_EQ(flat->Strength(0), 0);
}

// Green tells the two possible starting colours apart: a second blend that began at white would
// still show some green partway through, while one that begins at red has none.
TEST_F(SwimmingPoolTest, TwoBathBombsBlendTheWaterTowardTheSecondFromTheFirst) {
  IOSwimmingPool* pool = Pool();
  pool->waterSprites[0]->SetColor({1, 1, 1, 1});
  auto bomb = [&](engine::Color colour) {
    auto* b = Add<IOBathBomb>("Bomb", {0, -1, -45});
    b->bathbombColor = colour;
    b->SetISystem(hub);
    EXPECT_TRUE(b->onReleaseFilter.IsMatch(ID::SWIMMINGPOOL));
    EXPECT_TRUE(pool->OnHandleInteractee(b));
    return b;
  };
  bomb({1, 0, 0, 1});
  // 90 steps are enough to finish a blend. The second bomb gets the same total, split into 10 and
  // 80, so that it can be sampled midway.
  Step(90);
  const engine::Color first = pool->waterSprites[0]->GetColor();
  EXPECT_NEAR(first.r, 1, 1e-3f);
  EXPECT_NEAR(first.g, 0, 1e-3f) << "red";
  bomb({0, 0, 1, 1});
  Step(10);
  const engine::Color between = pool->waterSprites[0]->GetColor();
  EXPECT_GT(between.r, 0.3f);
  EXPECT_GT(between.b, 0.1f);
  EXPECT_NEAR(between.g, 0, 1e-3f) << "on the way from red, not from the water's first colour";
  Step(80);
  EXPECT_NEAR(pool->waterSprites[0]->GetColor().b, 1, 1e-3f);
}

TEST_F(SwimmingPoolTest, ACharacterLosesItsLegsInThePoolAndIsNotSaved) {
  IOSwimmingPool* pool = Pool();
  CharacterBehaviour* kid = SpawnKid({0, -1, -45});
  ASSERT_NE(kid, nullptr);
  ASSERT_TRUE(kid->leftLeg);
  IOSimple* toy = Toy("Duck", {1, -1, -45});
  toy->SetGUID("duck-guid");
  ASSERT_TRUE(pool->OnHandleInteractee(kid));
  ASSERT_TRUE(pool->OnHandleInteractee(toy));
  Step(5);
  EXPECT_FALSE(kid->leftLeg->ActiveSelf());
  const nlohmann::ordered_json record = pool->ToJSON(nullptr);
  // Two swimmers are in the pool but one child is written, the duck, because the character is left
  // out.
  ASSERT_EQ(record["children"].size(), 1u) << record.dump();
  EXPECT_EQ(record["children"][0]["guid"], "duck-guid");
  EXPECT_EQ(pool->ToJSON(nullptr).dump(), record.dump()) << "two saves write the same record";
  // Detaching must restore the leg at once, as no step runs before the check, and must leave only
  // the duck among the swimmers.
  kid->SetParent(nullptr);
  EXPECT_TRUE(kid->leftLeg->ActiveSelf());
  EXPECT_EQ(pool->swimmers.size(), 1u);
}

TEST_F(SwimmingPoolTest, SavedSwimmersFloatInThePoolAgain) {
  IOSwimmingPool* pool = Pool();
  // The second child names a guid with no template. It must be dropped without stopping the first
  // from loading.
  const nlohmann::json record = {
      {"name", "Pool"},
      {"children",
       {{{"name", "Ball"}, {"guid", "demo-ball"}, {"path", "x"}, {"pos_x", "1"}, {"pos_y", "-1.5"}, {"pos_z", "-1"},
         {"rot", {0, 0, 0, 1}}},
        {{"name", "Nothing"}, {"guid", "no-such"}, {"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}}}}};
  pool->FromJSON(record);
  Step(10);
  ASSERT_EQ(pool->swimmers.size(), 1u);
  IObject* ball = pool->swimmers.begin()->first.Get();
  EXPECT_EQ(ball->Parent(), pool);
  // The record gives a pos_z of -1, yet the ball is expected at the pool's own localZ.
  EXPECT_NEAR(ball->LocalPosition().z, -0.1f, 1e-4f);
}

}  // namespace
