#include <gtest/gtest.h>

#include "../interaction/HubFixture.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/care/IEWater.h"

namespace {

class IObjectWaterTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    engine::SceneObject* groundObject = world().CreateObject("Ground", &hub->Owner());
    groundObject->transform().SetPosition({0, -8, 10});
    groundObject->AddComponent<engine::BoxCollider2D>();
    ground = groundObject->AddComponent<Core::Entities::IEMainGround>();
    ground->SetISystem(hub);
    hub->mainGround = ground;
    engine::SceneObject* pool = world().CreateObject("Pool", &hub->Owner());
    pool->transform().SetPosition({20, -5, 5});
    pool->AddComponent<engine::BoxCollider2D>();
    water = pool->AddComponent<IEWater>();
    water->width = 10;
    water->height = 4;
    water->waterLine = 1;  // the surface lies at y -4
    water->SetISystem(hub);
    engine::SceneObject* o = world().CreateObject("Duck", &hub->Owner());
    o->transform().SetPosition({20, -5, 0});
    o->AddComponent<engine::BoxCollider2D>();
    duck = o->AddComponent<Core::Entities::IOSimple>();
    duck->SetISystem(hub);
  }
  Core::Entities::IEMainGround* ground = nullptr;
  IEWater* water = nullptr;
  Core::Entities::IOSimple* duck = nullptr;
};

TEST_F(IObjectWaterTest, ADropIntoWaterFloatsAndADragAboveTheWaterLineLiftsItOut) {
  duck->SetParent(water);
  duck->OnReleased();
  EXPECT_TRUE(duck->isInsideWater);
  duck->OnReleased();  // released in water: it floats
  EXPECT_TRUE(duck->floatRoutine);
  Step(30);
  EXPECT_NEAR(duck->Position().y, -5, 0.1001);

  ASSERT_EQ(duck->OnPointerDown({20, -5}, 0), duck);
  EXPECT_FALSE(duck->floatRoutine);  // picked up in water: floating stops, nothing else
  EXPECT_EQ(duck->Parent(), water);
  EXPECT_TRUE(duck->isInsideWater);

  duck->transform().SetPosition({20, -3, 0});  // the finger carried it over the surface
  EXPECT_EQ(duck->OnPointerDrag({20, -3}, 0), duck);
  EXPECT_FALSE(duck->isInsideWater);
  EXPECT_EQ(duck->Parent(), nullptr);
  EXPECT_FLOAT_EQ(duck->Position().z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
}

TEST_F(IObjectWaterTest, TheWaterLineFollowsTheWatersTransform) {
  EXPECT_FLOAT_EQ(water->WaterLine(), -4);
  water->transform().SetLocalScale({1, 2, 1});
  EXPECT_FLOAT_EQ(water->WaterLine(), -3);
}

}  // namespace
