/*
 * Drives a plate through its drop handler, its JSON record and its release filter, in a hub world
 * with assets loaded. SetUp makes the hub and the floor first, because MakePlate and MakeFood bind
 * what they add to that hub. The tests call OnHandleInteractee directly instead of moving a
 * finger, then read the outcome from the food's parent and the plate's child list. Step runs
 * frames where a drop has to settle or a destroyed object has to go before the next check.
 */
#include "game/objects/common/IOPlateSimple.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOShelf.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOEatableAdvanced;
using Core::Entities::IObject;
using Core::Entities::IOPlateSimple;
using ID = Core::ID;

class PlateTest : public hub_test::HubWithAssetsTest {
 protected:
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // The flags and the base line are set before SetISystem, so the plate is bound with its final
  // kind. The base line's y of 0.2 is half the 0.4 collider height, which puts resting food level
  // with the top of the plate.
  IOPlateSimple* MakePlate(bool multiples = false, bool stack = false, const char* name = "Plate") {
    auto* plate = AddEntity<IOPlateSimple>(name, {0, -0.8f, -1});
    plate->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({2, 0.4f});
    plate->baseLine = {0, 0.2f, -0.05f};
    plate->multiples = multiples;
    plate->isPlateStack = stack;
    plate->templateGuid = "plate-guid";
    plate->SetISystem(hub);
    return plate;
  }
  IOEatableAdvanced* MakeFood(engine::Vec3 at, const char* name = "Bun") {
    auto* food = AddEntity<IOEatableAdvanced>(name, at);
    food->SetISystem(hub);
    return food;
  }
};

TEST_F(PlateTest, APlateTakesFoodFromAboveAndOnePieceUnlessItTakesMultiples) {
  struct Case {
    bool multiples;
    float y;  // where the piece is let go
    bool second;
    bool taken;
  };
  // The plate is at y -0.8, so 0.5 is a drop from above and -2.5 one from below. The last two rows
  // differ only in the multiples flag, which alone decides whether the second piece is taken.
  for (const Case& c : {Case{false, 0.5f, false, true}, Case{false, -2.5f, false, false},
                        Case{false, 0.5f, true, false}, Case{true, 0.5f, true, true}}) {
    SCOPED_TRACE(fmt::format("multiples {}, dropped at {}, second piece {}", c.multiples, c.y, c.second));
    IOPlateSimple* plate = MakePlate(c.multiples);
    if (c.second) {
      ASSERT_TRUE(plate->OnHandleInteractee(MakeFood({0, 0.5f, -1}, "First")));
    }
    IOEatableAdvanced* food = MakeFood({0, c.y, -1});
    EXPECT_EQ(plate->OnHandleInteractee(food), c.taken);
    EXPECT_EQ(food->Parent() == plate, c.taken);
    // The first piece counts as one and the tried piece as one more if taken: a refused second
    // piece leaves 1, an accepted one gives 2.
    EXPECT_EQ(plate->Child().size(), static_cast<size_t>(c.second) + (c.taken ? 1 : 0));
    world().Destroy(&plate->Owner());
    world().Destroy(&food->Owner());
    Step();
  }
}

TEST_F(PlateTest, FoodRestsOnTheBaseLineAndLeavesTheListWhenTakenOff) {
  IOPlateSimple* plate = MakePlate();
  IOEatableAdvanced* food = MakeFood({1, 1, -1});
  ASSERT_TRUE(plate->OnHandleInteractee(food));
  Step(60);
  EXPECT_NEAR(food->Bottom(), plate->transform().TransformPoint(plate->baseLine).y, 1e-3);
  EXPECT_NEAR(food->LocalPosition().x, 0, 1e-3);
  // The base line's z is -0.05 and the piece lies 0.01 in front of it, hence -0.06.
  EXPECT_NEAR(food->LocalPosition().z, -0.06f, 1e-4);
  EXPECT_TRUE(plate->IsEatablePresent());
  // Clearing the parent is enough to update the plate's list; no separate removal call is made.
  food->SetParent(nullptr);
  EXPECT_TRUE(plate->Child().empty());
  EXPECT_FALSE(plate->IsEatablePresent());
}

TEST_F(PlateTest, WhatLiesOnThePlateIsSavedOnceAndPutBack) {
  IOPlateSimple* plate = MakePlate(true);
  auto* prop = Spawn<IObject>("hub-prop", {0, 0.5f, -1});
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(plate->OnHandleInteractee(prop));
  auto* kid = Spawn<IObject>("hub-character", {0, 0.5f, -1});
  ASSERT_NE(kid, nullptr);
  kid->id = ID::CHARACTER;
  // SetParent puts the character on the plate without going through the drop handler, so the drop
  // rules have no say here.
  kid->SetParent(plate);
  const nlohmann::ordered_json record = plate->ToJSON(nullptr);
  ASSERT_TRUE(record["children"].is_array());
  ASSERT_EQ(record["children"].size(), 1u) << "the character is the palette's to bring back";
  EXPECT_EQ(record["children"][0]["guid"], "hub-prop");

  IOPlateSimple* again = MakePlate(true, false, "Plate2");
  // Neither a bare number nor an unknown guid may stop the read, and the same plate must still
  // accept the good record afterwards.
  again->FromJSON(nlohmann::json::parse(R"({"children": [3, {"guid": "no-such-thing"}]})"));
  EXPECT_TRUE(LogHas("a saved piece is skipped"));
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  int onPlate = 0;
  // Counts scene children that carry an IObject, so null entries and plain helper objects are left
  // out.
  for (const auto& c : again->Owner().Children()) onPlate += c && c->GetComponent<IObject>() != nullptr;
  EXPECT_EQ(onPlate, 1);
}

TEST_F(PlateTest, APlateGoesOnlyWhereItsKindAllowsAndAShelfNeverOnAWall) {
  IOPlateSimple* single = MakePlate(false, false);
  IOPlateSimple* stacking = MakePlate(false, true, "Stack");
  auto* shelf = AddEntity<Core::Entities::IOShelf>("Shelf", {4, 0, -1});
  shelf->SetISystem(hub);
  struct Case {
    const Core::Entities::IEntity* entity;
    int place;
    bool allowed;
  };
  for (const Case& c : {Case{single, ID::OVEN, true}, Case{single, ID::EATABLE, true},
                        Case{stacking, ID::SIMPLE_PLATE, true},
                        Case{shelf, ID::GROUND, true}, Case{shelf, ID::CHARACTER_HAND, true},
                        Case{shelf, ID::SIMPLE, true}, Case{shelf, ID::WALL, false},
                        Case{shelf, ID::GROUNDSURFACE, false}}) {
    SCOPED_TRACE(fmt::format("{} on {}", c.entity->Owner().Name(), c.place));
    EXPECT_EQ(c.entity->onReleaseFilter.IsMatch(c.place), c.allowed);
  }
  EXPECT_EQ(single->id, ID::SIMPLE_PLATE);
  EXPECT_EQ(shelf->id, ID::BASKET);
}

}  // namespace
