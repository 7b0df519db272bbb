#include "game/objects/common/IOWeirdMedicine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOChair.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOGlass.h"

namespace character_test {
namespace {

using Core::Entities::IOWeirdMedicine;

class MedicineTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    kid = SpawnKid();
    ASSERT_NE(kid, nullptr);
  }
  IOWeirdMedicine* Tablet(int keyValue, bool normal = false) {
    auto* tablet = Add<IOWeirdMedicine>(fmt::format("Tablet{}", ++made_), {4, 0, -1}, {0.3f, 0.3f});
    tablet->keyValue = keyValue;
    tablet->isNormalTablet = normal;
    tablet->magicalColor = {0.2f, 0.9f, 0.2f, 1};
    tablet->spawnable = true;
    tablet->SetISystem(hub);
    return tablet;
  }
  static float ScaleX(engine::SceneObject* part) { return part->transform().LocalScale().x; }

  CharacterBehaviour* kid = nullptr;
  int made_ = 0;
};

// A weird tablet eaten by the mouth changes the part its keyValue names; the mouth keeps that the
// kid is no longer normal, and the tablet is gone.
TEST_F(MedicineTest, EachWeirdTabletChangesThePartItsKeyNames) {
  struct Case {
    int keyValue;
    const char* part;
    std::function<float(CharacterBehaviour&)> measure;
    float expected;
  };
  const auto scale = [](engine::Ref<engine::SceneObject> CharacterBehaviour::*part) {
    return [part](CharacterBehaviour& k) { return ScaleX((k.*part).Get()); };
  };
  const Case cases[] = {
      {1, "head", scale(&CharacterBehaviour::headTransform), 1.5f},
      {2, "alpha", [](CharacterBehaviour& k) { return k.leftLeg->GetComponent<engine::SpriteRenderer>()->GetColor().a; }, 0.7f},
      {3, "eyes", scale(&CharacterBehaviour::eyesTransform), 1.5f},
      {4, "hands", scale(&CharacterBehaviour::leftHand), 1.5f},
      {5, "legs", scale(&CharacterBehaviour::rightLeg), 1.5f},
      {6, "nose", scale(&CharacterBehaviour::noseTransform), 1.5f},
      {7, "mouth", scale(&CharacterBehaviour::mouthTransform), 1.5f},
      {8, "small hands", scale(&CharacterBehaviour::rightHand), 0.5f},
      {9, "small legs", scale(&CharacterBehaviour::leftLeg), 0.5f},
      {10, "skin", [](CharacterBehaviour& k) { return k.headTransform->GetComponent<engine::SpriteRenderer>()->GetColor().g; }, 0.9f},
      {11, "whole", [](CharacterBehaviour& k) { return k.transform().LocalScale().x; }, 1.5f},
      {12, "nothing", scale(&CharacterBehaviour::headTransform), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("key {} ({})", c.keyValue, c.part));
    IOWeirdMedicine* tablet = Tablet(c.keyValue);
    EXPECT_EQ(tablet->id, Core::ID::TABLET);
    CharacterMouth* mouth = Mouth(*kid);
    ASSERT_TRUE(mouth->OnHandleInteractee(tablet));
    EXPECT_EQ(tablet->character.Get(), kid);
    EXPECT_FALSE(mouth->isNormalBehaviour);
    StepSeconds(2);
    EXPECT_NEAR(c.measure(*kid), c.expected, 0.06f);
    // Back to normal for the next case, through a normal tablet.
    ASSERT_TRUE(mouth->OnHandleInteractee(Tablet(0, true)));
    EXPECT_TRUE(mouth->isNormalBehaviour);
    StepSeconds(2);
  }
  EXPECT_TRUE(LogHas("keyValue 12 names no effect"));
}

// A weird effect goes back by itself 120 s later; a normal tablet restores everything at once, the
// grown nose too (its own way back ends when the eyes are restored).
TEST_F(MedicineTest, ANormalTabletRestoresTheWholeBodyAndAWeirdOneWearsOffAfterTwoMinutes) {
  CharacterMouth* mouth = Mouth(*kid);
  ASSERT_TRUE(mouth->OnHandleInteractee(Tablet(1)));
  StepSeconds(2);
  ASSERT_NEAR(ScaleX(kid->headTransform.Get()), 1.5f, 1e-3);
  StepSeconds(121);
  EXPECT_NEAR(ScaleX(kid->headTransform.Get()), 1, 1e-3) << "worn off by itself";

  for (int key : {6, 4, 9, 2}) ASSERT_TRUE(mouth->OnHandleInteractee(Tablet(key)));
  StepSeconds(2);
  ASSERT_GT(ScaleX(kid->noseTransform.Get()), 1.4f);
  ASSERT_LT(ScaleX(kid->leftLeg.Get()), 0.6f);
  ASSERT_TRUE(mouth->OnHandleInteractee(Tablet(0, true)));
  EXPECT_TRUE(mouth->isNormalBehaviour);
  StepSeconds(2);
  for (engine::SceneObject* part : {kid->noseTransform.Get(), kid->leftHand.Get(), kid->leftLeg.Get()})
    EXPECT_NEAR(ScaleX(part), 1, 1e-3) << part->Name();
  EXPECT_NEAR(kid->leftLeg->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1, 1e-3);
  StepSeconds(6);  // the skin's own fade back takes about 5.5 s
  EXPECT_NEAR(kid->headTransform->GetComponent<engine::SpriteRenderer>()->GetColor().a, 1, 1e-3) << "the skin too";
  StepSeconds(200);
  EXPECT_NEAR(ScaleX(kid->noseTransform.Get()), 1, 1e-3) << "and it stays so";
}

// A glass leaving a mouth stands its drinker up again, but not one a seat gave its pose: a mug
// passing a seated kid's mouth leaves the kid sitting.
TEST_F(MedicineTest, AGlassLeavingTheMouthStandsUpOnlyADrinkerThatIsNotSeated) {
  for (bool seated : {true, false}) {
    SCOPED_TRACE(seated ? "seated" : "standing");
    CharacterBehaviour* drinker = SpawnKid({seated ? -6.0f : 6.0f, -3.5f, -2});
    if (seated) {
      auto* chair = Add<Core::Entities::IOChair>("Chair", {-6, -3, -1}, {1.4f, 1.6f});
      chair->restPoint = {0, 0.2f, -0.1f};
      chair->SetISystem(hub);
      Release(*drinker, Centre(*chair));
      ASSERT_EQ(drinker->Parent(), chair);
    }
    ASSERT_EQ(Pose(*drinker), seated ? "Sit" : "Stand");
    auto* glass = Add<Core::Entities::IOGlass>("Mug", {0, 0, -1}, {0.5f, 0.7f});
    glass->SetISystem(hub);
    glass->SetLiquidColor(engine::Color::Red());
    glass->SetLevel(1);
    CharacterMouth* mouth = Mouth(*drinker);
    EXPECT_TRUE(glass->OnHoverEnter(mouth));
    EXPECT_TRUE(glass->OnHover(mouth));
    EXPECT_LT(glass->Level(), 1) << "it was drunk from";
    glass->OnHoverExit(mouth);
    Step();
    EXPECT_EQ(Pose(*drinker), seated ? "Sit" : "Stand");
  }
}

// A magical juice tints its drinker 2 s after the glass reaches the mouth, the skin comes back 10 s
// later, and a glass drunk empty is magical no more.
TEST_F(MedicineTest, AMagicalJuiceTintsItsDrinkerForTenSeconds) {
  auto* glass = Add<Core::Entities::IOGlass>("Magic", {0, 0, -1}, {0.5f, 0.7f});
  world().CreateObject("filler", &glass->Owner())->AddComponent<engine::SpriteRenderer>();
  glass->isMagicalJuice = true;
  glass->SetISystem(hub);
  glass->SetLiquidColor({0, 1, 0, 1});
  glass->SetLevel(1);
  ASSERT_NE(kid->skinData.bodyColorHandler.head.Get(), nullptr);
  engine::SpriteRenderer& head = *kid->skinData.bodyColorHandler.head;
  const engine::Color start = head.GetColor();
  EXPECT_TRUE(glass->OnHoverEnter(Mouth(*kid)));
  StepSeconds(1.5f);
  EXPECT_EQ(head.GetColor(), start) << "not before 2 s";
  StepSeconds(8);
  EXPECT_NEAR(head.GetColor().g, 1, 0.05f);
  EXPECT_NEAR(head.GetColor().r, 0, 0.05f);
  StepSeconds(12);
  EXPECT_NEAR(head.GetColor().r, start.r, 0.05f);
  EXPECT_NEAR(head.GetColor().g, start.g, 0.05f);
  for (int i = 0; i < 1000 && glass->Level() > 0; ++i) glass->DrinkIt();
  glass->DrinkIt();
  EXPECT_FALSE(glass->isMagicalJuice);
}

}  // namespace
}  // namespace character_test
