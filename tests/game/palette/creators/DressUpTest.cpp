#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/palette/creators/dressup/BackButton.h"
#include "game/palette/creators/dressup/ChangeCharacter.h"
#include "game/palette/creators/dressup/OptionSlot.h"
#include "game/palette/creators/dressup/PlacingObjects.h"
#include "support/HubWorld.h"
#include "support/TestWorld.h"

namespace {

using DressUp::BackButton;
using DressUp::ChangeCharacter;

// A world with a camera (world (0, 0) at the screen centre) for the older dress-up screen's
// controls, each a 1 x 1 box pressed through the input.
class DressUpTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ChangeCharacter::characterAge = false;
    ChangeCharacter::characterGender = false;
    MakeCamera();
  }
  // At orthographic size 5 world (0, 0) is the screen centre, 108 pixels a unit (hub_test::ScreenOf).
  void MakeCamera() {
    engine::SceneObject* cam = world().CreateObject("Camera");
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
  }
  void TearDown() override {
    ChangeCharacter::characterAge = false;
    ChangeCharacter::characterGender = false;
    WorldTest::TearDown();
  }
  template <class T>
  T* Control(const std::string& name, engine::Vec2 at) {
    engine::SceneObject* object = world().CreateObject(name);
    object->transform().SetPosition({at.x, at.y, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    return object->AddComponent<T>();
  }
  void PressAt(engine::Vec2 at) {
    Tap(hub_test::ScreenOf(at));
    Step();
  }
  // Which of the four variants is on, as "big1", "big2", "small1", "small2" (empty for none).
  std::vector<std::string> Shown() const {
    std::vector<std::string> on;
    for (engine::SceneObject* variant : variants)
      if (variant->ActiveSelf()) on.push_back(variant->Name());
    return on;
  }
  // A chooser of the four variants under the given name.
  ChangeCharacter* Chooser(const std::string& name, engine::Vec2 at) {
    if (variants.empty())
      for (const char* variant : {"big1", "big2", "small1", "small2"}) variants.push_back(world().CreateObject(variant));
    auto* chooser = Control<ChangeCharacter>(name, at);
    chooser->bigChara = {variants[0], variants[1]};
    chooser->smallChara = {variants[2], variants[3]};
    return chooser;
  }

  std::vector<engine::SceneObject*> variants;
};

// The two shared flags pick one of four variants; the age button flips the age, the gender button
// the gender, any other chooser only shows the current one again.
TEST_F(DressUpTest, ChangeCharacterShowsTheVariantOfTheSharedFlags) {
  Chooser("changeCharacter", {-3, 0});
  Chooser("changeGenger", {3, 0});
  Chooser("Character", {0, 3});
  Step();  // first frames: the variant of the flags at start
  EXPECT_EQ(Shown(), std::vector<std::string>{"big1"});
  struct Press {
    engine::Vec2 at;
    bool age, gender;
    const char* shown;
  };
  const Press presses[] = {
      {{3, 0}, false, true, "big2"},   {{-3, 0}, true, true, "small2"}, {{3, 0}, true, false, "small1"},
      {{0, 3}, true, false, "small1"}, {{-3, 0}, false, false, "big1"}, {{7, 0}, false, false, "big1"},
  };
  for (const Press& press : presses) {
    SCOPED_TRACE(::testing::Message() << "press at " << press.at.x << ", " << press.at.y);
    PressAt(press.at);
    EXPECT_EQ(ChangeCharacter::characterAge, press.age);
    EXPECT_EQ(ChangeCharacter::characterGender, press.gender);
    EXPECT_EQ(Shown(), std::vector<std::string>{press.shown});
  }
}

TEST_F(DressUpTest, AMissingVariantIsLoggedAndNoneShown) {
  ChangeCharacter* chooser = Chooser("changeGenger", {0, 0});
  chooser->bigChara.pop_back();
  variants[1]->SetActive(false);  // no chooser knows it
  Step();
  PressAt({0, 0});
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(LogHas("no big variant 2; none shown"));
}

TEST_F(DressUpTest, BackButtonLoadsMainSceneDirectlyAndSurvivesWithoutIt) {
  Control<BackButton>("Back", {0, 0});
  Step();
  PressAt({2, 0});  // beside it: nothing
  Step(5);
  EXPECT_EQ(world().FindScene("MainScene"), nullptr);
  PressAt({0, 0});
  Step(5);
  EXPECT_NE(world().FindScene("MainScene"), nullptr);
  EXPECT_NE(world().FindByName("MainSceneMarker"), nullptr);
}

TEST_F(DressUpTest, BackButtonWithoutMainSceneLogsAndStays) {
  engine::WorldOptions options = Options();
  options.contentRoot = TOVIK_CONTENT;  // the shipped pack has no such scene
  world_ = std::make_unique<engine::World>(options);
  MakeCamera();
  Control<BackButton>("Back", {0, 0});
  Step();
  const std::string before = world().ActiveSceneName();
  PressAt({0, 0});
  Step(5);
  EXPECT_TRUE(LogHas("BackButton: no scene \"MainScene\" in the build; staying here"));
  EXPECT_EQ(world().ActiveSceneName(), before);
}

TEST_F(DressUpTest, OptionSlotShowsItsSpriteAndPlacingObjectsGathersAtTheOrigin) {
  engine::SceneObject* slotObject = world().CreateObject("Slot");
  auto* renderer = slotObject->AddComponent<engine::SpriteRenderer>();
  auto* slot = slotObject->AddComponent<DressUp::OptionSlot>();
  EXPECT_EQ(slot->renderer.Get(), renderer);
  auto sprite = std::make_unique<engine::Sprite>();
  slot->SetSprite(sprite.get());
  EXPECT_EQ(renderer->GetSprite(), sprite.get());

  engine::SceneObject* a = world().CreateObject("ShirtA");
  a->transform().SetPosition({4, 2, 1});
  auto* placing = world().CreateObject("Placer")->AddComponent<DressUp::PlacingObjects>();
  placing->objs = {a, nullptr};
  Step();
  EXPECT_EQ(a->transform().Position(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(LogHas("start"));
  EXPECT_TRUE(LogHas("ShirtA"));
}

}  // namespace
