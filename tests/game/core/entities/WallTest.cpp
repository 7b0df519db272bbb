/*
 * Checks where a wall sends an object that is released onto it: to the nearest accepted surface
 * below, or else to the foot of the wall. Most tests call the wall's handler directly with a probe
 * and then step the world until the fall has ended. One test goes through real pointer input
 * instead, from press to release. Shelves and tables are placed per test, and the probe's release
 * filter decides which surfaces may take it.
 */
#include <gtest/gtest.h>

#include "support/HubWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEGround.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IEWall.h"
#include "game/core/entities/IOSimple.h"

namespace {

using Core::Entities::IEGround;
using Core::Entities::IEGroundSurface;
using Core::Entities::IEWall;
using Core::Entities::IEntity;
using hub_test::HubProbe;

// A wall 20 x 10 whose foot is at y = 0 (z 1, depth 4: the foot's depth is -3), with whatever
// stands in front of it below a 1 x 1 object dropped at (0, 8).
class WallTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    engine::SceneObject* object = world().CreateObject("Wall", &hub->Owner());
    // With a height of 10 around y 5 the wall spans y 0 to 10, and z 1 less the depth of 4 gives
    // the foot's depth of -3.
    object->transform().SetPosition({0, 5, 1});
    object->AddComponent<engine::BoxCollider2D>();
    wall = object->AddComponent<IEWall>();
    wall->width = 20;
    wall->height = 10;
    wall->depth = 4;
    wall->SetISystem(hub);
    probe = AddProbe("Cup", {0, 8, 0});
    probe->onReleaseFilter.AddInteractors({Core::ID::WALL, Core::ID::GROUNDSURFACE, Core::ID::GROUND});
    probe->SetISystem(hub);
    Step();  // moves step by the frame time, which is 0 before the first frame
  }

  // Puts an entity of the given type in front of the wall, centred on x 0 so that it lies under
  // the probe. Width and height are assigned only for types derived from IEGround; for others the
  // branch is dropped at compile time, so they need not have these members.
  template <class T>
  T* Place(const char* name, float y, float width = 4) {
    engine::SceneObject* object = world().CreateObject(name, &hub->Owner());
    object->transform().SetPosition({0, y, 0.5f});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
    T* entity = object->AddComponent<T>();
    if constexpr (std::is_base_of_v<IEGround, T>) {
      entity->width = width;
      entity->height = 1;
    }
    entity->SetISystem(hub);
    return entity;
  }

  IEWall* wall = nullptr;
  HubProbe* probe = nullptr;
};

TEST_F(WallTest, TheNearestSurfaceBelowTakesTheObject) {
  // Both shelves lie below the probe at y 8, so the one at y 5 must win over the one at y 2.
  auto* low = Place<IEGroundSurface>("LowShelf", 2);
  auto* high = Place<IEGroundSurface>("HighShelf", 5);
  EXPECT_EQ(wall->id, Core::ID::WALL);
  EXPECT_TRUE(wall->OnHandleInteractee(probe));
  Step(60);
  EXPECT_EQ(probe->transform().Parent(), &high->transform());
  EXPECT_FLOAT_EQ(probe->Bottom(), high->Top());
  EXPECT_TRUE(LogHas("Cup handled by HighShelf"));
  EXPECT_EQ(low->Owner().Children().size(), 0u);
}

TEST_F(WallTest, ASurfaceTheObjectDoesNotAcceptIsPassedOver) {
  auto* shelf = Place<IEGroundSurface>("Shelf", 5);
  // The wall still handles the release: the probe passes the shelf and lands on the foot.
  probe->onReleaseFilter.RemoveInteractors({Core::ID::GROUNDSURFACE});
  EXPECT_TRUE(wall->OnHandleInteractee(probe));
  Step(60);
  EXPECT_NE(probe->transform().Parent(), &shelf->transform());
  EXPECT_NEAR(probe->Bottom(), 0, 1e-4);
  EXPECT_FLOAT_EQ(probe->Position().z, -3);
}

TEST_F(WallTest, AGroundInTheWayIsPassedOverForTheNextSurfaceBelow) {
  // The probe's filter accepts GROUND, so it is not the filter that makes the wall pass over this
  // nearer table.
  auto* table = Place<IEGround>("TableTop", 5);
  auto* shelf = Place<IEGroundSurface>("Shelf", 2);
  EXPECT_EQ(table->id, Core::ID::GROUND);
  EXPECT_TRUE(wall->OnHandleInteractee(probe));
  Step(60);
  EXPECT_EQ(probe->transform().Parent(), &shelf->transform());
  EXPECT_FALSE(LogHas("handled by TableTop"));
}

TEST_F(WallTest, WithNoSurfaceBelowAWallMountStaysAndAnyOtherDropsToTheFoot) {
  probe->isWallMount = true;
  EXPECT_TRUE(wall->OnHandleInteractee(probe));
  Step(60);
  // The depth stays 0 as well, so a wall mount is not moved to the foot's z.
  EXPECT_EQ(probe->Position(), (engine::Vec3{0, 8, 0}));

  probe->isWallMount = false;
  EXPECT_TRUE(wall->OnHandleInteractee(probe));
  Step(60);
  EXPECT_NEAR(probe->Bottom(), 0, 1e-4);
  EXPECT_FLOAT_EQ(probe->Position().z, -3);
}

TEST_F(WallTest, AToyLetGoByAFingerInFrontOfTheWallFallsOntoTheShelfBelow) {
  auto* shelf = Place<IEGroundSurface>("Shelf", 1);
  engine::SceneObject* object = world().CreateObject("Toy", &hub->Owner());
  object->transform().SetPosition({-6, -3, 0});
  object->AddComponent<engine::BoxCollider2D>();
  auto* toy = object->AddComponent<Core::Entities::IOSimple>();
  toy->SetISystem(hub);
  // Converts world units to screen pixels, at 108 pixels a unit around the centre (960, 540):
  // world (-6, -3) becomes (312, 216).
  auto screen = [](engine::Vec2 w) { return engine::Vec2{960 + w.x * 108, 540 + w.y * 108}; };
  Press(0, screen({-6, -3}));
  Step();
  for (float i = 1; i <= 6; ++i) {
    Move(0, screen({-6 + i, -3 + i}));
    Step(5);
  }
  // Gives the toy time to catch up with the finger. It must be above the shelf before the release,
  // or the test would not show a fall.
  Step(30);
  ASSERT_GT(toy->Bottom(), shelf->Top());
  Release(0, screen({0, 3}));
  Step(80);
  EXPECT_EQ(toy->transform().Parent(), &shelf->transform());
  EXPECT_NEAR(toy->Bottom(), shelf->Top(), 1e-4);
  EXPECT_TRUE(LogHas("Toy handled by Shelf"));
}

TEST_F(WallTest, AnObjectBelowTheWallIsRefused) {
  // The probe's centre at y -1 is below the foot at y 0. A refusal must also leave the object
  // where it was.
  probe->transform().SetPosition({0, -1, 0});
  EXPECT_FALSE(wall->OnHandleInteractee(probe));
  EXPECT_EQ(probe->Position(), (engine::Vec3{0, -1, 0}));
}

}  // namespace
