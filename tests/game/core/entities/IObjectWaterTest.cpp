/*
 * Checks how an object behaves in a pool: entering the water, floating, being dragged out,
 * changing materials and leaving bubbles. The base fixture puts a duck at y -5 in a pool whose
 * surface is at y -4, so the heights in the tests are to be read against -4. A second fixture adds
 * two sprites and two materials to the same duck. MakeHub has to run before the pool and the duck
 * are bound to the hub, and each SetUp runs its base first.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/care/IEWater.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "support/HubWorld.h"

namespace {

class IObjectWaterTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    ground = AddMainGround({0, -8, 10});
    water = AddEntity<IEWater>("Pool", {20, -5, 5});
    water->width = 10;
    water->height = 4;
    water->waterLine = 1;  // the surface lies at y -4
    water->SetISystem(hub);
    duck = AddEntity<Core::Entities::IOSimple>("Duck", {20, -5, 0});
    duck->SetISystem(hub);
  }
  Core::Entities::IEMainGround* ground = nullptr;
  IEWater* water = nullptr;
  Core::Entities::IOSimple* duck = nullptr;
};

TEST_F(IObjectWaterTest, ADropIntoWaterFloatsAndADragAboveTheWaterLineLiftsItOut) {
  // No finger is involved here: the duck is put under the pool by hand and the release handler is
  // called directly. The first call marks it as inside water; after the second, made while it is
  // already inside, the floating routine is running.
  duck->SetParent(water);
  duck->OnReleased();
  EXPECT_TRUE(duck->isInsideWater);
  duck->OnReleased();  // released in water: it floats
  EXPECT_TRUE(duck->floatRoutine);
  Step(30);
  // Floating may bob the duck, but after 30 frames it must still be within about 0.1 of the height
  // where it was let go.
  EXPECT_NEAR(duck->Position().y, -5, 0.1001);

  ASSERT_EQ(duck->OnPointerDown({20, -5}, 0), duck);
  EXPECT_FALSE(duck->floatRoutine);  // picked up in water: floating stops, nothing else
  EXPECT_EQ(duck->Parent(), water);
  EXPECT_TRUE(duck->isInsideWater);

  // Duck and pointer both go to y -3, one unit above the surface at -4. The next drag therefore
  // clears the water flag, detaches the duck from the pool and gives it the depth of dragged
  // objects.
  duck->transform().SetPosition({20, -3, 0});  // the finger carried it over the surface
  EXPECT_EQ(duck->OnPointerDrag({20, -3}, 0), duck);
  EXPECT_FALSE(duck->isInsideWater);
  EXPECT_EQ(duck->Parent(), nullptr);
  EXPECT_FLOAT_EQ(duck->Position().z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
}

TEST_F(IObjectWaterTest, TheWaterLineFollowsTheWatersTransform) {
  EXPECT_FLOAT_EQ(water->WaterLine(), -4);
  // The line is -5 + 1 x 1 = -4 at scale 1 and -5 + 1 x 2 = -3 at scale 2, so waterLine is a local
  // height that scales with the pool.
  water->transform().SetLocalScale({1, 2, 1});
  EXPECT_FLOAT_EQ(water->WaterLine(), -3);
}

class IObjectWaterLookTest : public IObjectWaterTest {
 protected:
  void SetUp() override {
    IObjectWaterTest::SetUp();
    engine::RenderSystem& render = world().System<engine::RenderSystem>();
    // Two separate materials made from the same default, so that comparing pointers tells which
    // one a renderer wears.
    waterMat = engine::Material::Create(world(), render.DefaultMaterial());
    defaultMat = engine::Material::Create(world(), render.DefaultMaterial());
    body = duck->Owner().AddComponent<engine::SpriteRenderer>();
    // This renderer sits on a child object, so the tests also cover renderers below the duck's own
    // object.
    wing = world().CreateObject("Wing", &duck->Owner())->AddComponent<engine::SpriteRenderer>();
    duck->waterData.waterMat = waterMat;
    duck->waterData.defaultMat = defaultMat;
    duck->waterHeightOffset = 0.5f;
  }
  engine::Material* waterMat = nullptr;
  engine::Material* defaultMat = nullptr;
  engine::SpriteRenderer* body = nullptr;
  engine::SpriteRenderer* wing = nullptr;
};

TEST_F(IObjectWaterLookTest, TheObjectWearsItsOwnCopyOfTheWaterMaterial) {
  duck->SetWaterMaterial(engine::Color::Blue());
  engine::Material* worn = body->SharedMaterial();
  ASSERT_NE(worn, nullptr);
  // Both renderers share one copy. Values written to it do not reach waterMat, which the missing
  // property below confirms.
  EXPECT_NE(worn, waterMat);
  EXPECT_EQ(wing->SharedMaterial(), worn);
  EXPECT_EQ(duck->spriteRenderersList.size(), 2u);
  // The duck's y of -5 plus its offset of 0.5 gives -4.5.
  EXPECT_FLOAT_EQ(worn->GetFloat("_WaterHeight"), -5 + 0.5f);
  EXPECT_EQ(worn->GetColor("_WaterColor"), engine::Color::Blue());
  EXPECT_FALSE(waterMat->HasProperty("_WaterHeight"));

  // In the water the line follows the object every frame; a sinking object shows none.
  duck->SetParent(water);
  duck->transform().SetPosition({20, -4.5f, 0});
  Step();
  // The duck's new y of -4.5 plus the offset of 0.5 gives -4.
  EXPECT_FLOAT_EQ(worn->GetFloat("_WaterHeight"), -4);
  duck->canSink = true;
  Step();
  EXPECT_FLOAT_EQ(worn->GetFloat("_WaterHeight"), 0);
}

TEST_F(IObjectWaterLookTest, TheDefaultMaterialComesBackAndAFloatingObjectLosesItsFoam) {
  duck->waterData.foam = world().CreateObject("Foam", &duck->Owner());
  duck->waterData.wave = world().CreateObject("Wave", &duck->Owner());
  duck->SetWaterMaterial(engine::Color::White());
  duck->transform().SetLocalRotation(engine::Quat::Euler(0, 0, 7));
  duck->SetDefaultMaterial();
  Step();
  EXPECT_EQ(body->SharedMaterial(), defaultMat);
  EXPECT_EQ(wing->SharedMaterial(), defaultMat);
  // A quaternion's w is the cosine of half the angle, so a value of 1 means that the tilt set
  // above is gone.
  EXPECT_NEAR(duck->transform().LocalRotation().w, 1, 1e-6);
  EXPECT_FALSE(duck->waterData.foam);
  EXPECT_FALSE(duck->waterData.wave);

  // A sinking object keeps its effects.
  duck->canSink = true;
  duck->waterData.foam = world().CreateObject("Foam", &duck->Owner());
  duck->SetDefaultMaterial();
  Step();
  EXPECT_TRUE(duck->waterData.foam);
}

TEST_F(IObjectWaterTest, UnderwaterMovesLeaveBubblesByDistance) {
  auto* bubbles = world().CreateObject("Bubbles", &hub->Owner())->AddComponent<engine::ParticleSystem>();
  hub->bubbleSpawner = bubbles;
  duck->SetPosition({20, -4, 0});
  EXPECT_EQ(bubbles->ParticleCount(), 0);  // not an underwater scene

  hub->IsUnderwaterScene = true;
  duck->SetPosition({20, -3.9f, 0});  // the first movement gives a bubble at once
  ASSERT_EQ(bubbles->ParticleCount(), 1);
  // The bubble appears at y -4, where the duck was before this move, not at its new place.
  EXPECT_FLOAT_EQ(bubbles->Particles()[0].position.y, -4);
  EXPECT_GE(duck->distanceCount, 0.5f);
  EXPECT_LE(duck->distanceCount, 1.5f);
  for (int i = 0; i < 4; ++i) duck->SetPosition({20, -3.9f + 0.1f * (i + 1), 0});  // 0.04 squared in all
  EXPECT_EQ(bubbles->ParticleCount(), 1);
  duck->SetPosition({21.5f, -3.5f, 0});  // 2.25 squared: past any count
  EXPECT_EQ(bubbles->ParticleCount(), 2);

  // From (21.5, -3.5) to (20, -4) is 2.5 squared, and the count is already 0, so only isStatic can
  // hold the bubble back.
  duck->isStatic = true;
  duck->distanceCount = 0;
  duck->SetPosition({20, -4, 0});
  EXPECT_EQ(bubbles->ParticleCount(), 2);
}

}  // namespace
