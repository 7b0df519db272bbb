/*
 * Drives the creator machine through its switches between the scene and the creator. A switch
 * takes many frames: a chamber right of the centre is first brought to it by moving the camera,
 * then the fade runs while the camera's size changes, and IsSwitching stays true until the end.
 * Calls in either direction are refused meanwhile. The tests start a switch by a tap, a direct
 * call, a character on the pad or a message, and call Settle before they read the final state or
 * start the next one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IECharacterSpawner.h"
#include "game/palette/creators/CharacterDropArea.h"
#include "game/palette/creators/CreatorSwitch.h"
#include "game/palette/creators/TransitionManager.h"
#include "support/HubWorld.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using Character::Creator::CreatorSwitch;
using Character::Creator::TransitionManager;

// A room with the creator machine: its fade, its pad and its chamber, in a hub of a play scene.
class CreatorSwitchTest : public CreatorTest {
 protected:
  void SetUp() override {
    CreatorTest::SetUp();
    // The camera comes back through the last argument; the tests read its size to see whether the
    // fade has begun.
    hub = hub_test::MakeHubObject(world(), {}, &camera);
    fade = world().CreateObject("Transition", &hub->Owner())->AddComponent<TransitionManager>();
    fade->interactiveSystem = hub;
    pad = AddEntity<Core::Entities::IECharacterSpawner>("Pad", {-2, -2, 0});
    machine = AddEntity<CreatorSwitch>("Machine", {0, 0, 0});
    // As a child of the machine at the origin, the chamber begins at the centre of the view, so a
    // switch has no camera move to wait for unless a test shifts it.
    chamber = world().CreateObject("Chamber", &machine->Owner());
    machine->transitionManager = fade;
    // The pad starts the machine's switch and the machine names the pad's character in its log, so
    // each is linked to the other before the first frame.
    machine->characterSpawner = pad;
    machine->chamberTransform = chamber;
    pad->creatorSwitch = machine;
    pad->SetISystem(hub);
    machine->SetISystem(hub);
    Step();
  }
  template <class T>
  T* AddEntity(std::string name, engine::Vec3 position) {
    engine::SceneObject* object = world().CreateObject(std::move(name), &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<T>();
  }
  // Steps until no switch runs.
  void Settle() {
    for (int i = 0; i < 600 && machine->IsSwitching(); ++i) Step();
    ASSERT_FALSE(machine->IsSwitching()) << "the switch did not end";
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  engine::Camera* camera = nullptr;
  TransitionManager* fade = nullptr;
  Core::Entities::IECharacterSpawner* pad = nullptr;
  CreatorSwitch* machine = nullptr;
  engine::SceneObject* chamber = nullptr;
};

TEST_F(CreatorSwitchTest, ATapSwitchesOnceAndASecondSwitchWhileOneRunsIsIgnored) {
  EXPECT_TRUE(machine->OnTap({0, 0}, 0));
  EXPECT_TRUE(machine->IsSwitching());
  // A chamber at the centre starts the fade at once.
  EXPECT_NEAR(camera->OrthographicSize(), 7.446f, 1e-4);
  EXPECT_TRUE(machine->OnTap({0, 0}, 0));  // handled, starts nothing
  EXPECT_FALSE(machine->SwitchToCreator());
  EXPECT_FALSE(machine->SwitchToScene());  // the way back does not fight the way in
  Settle();
  // The size goes from 5 at rest to 7.446 as the fade starts and stands at 7.68 when the switch
  // has ended.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.68f);

  ASSERT_TRUE(machine->SwitchToScene());
  EXPECT_FALSE(machine->SwitchToScene());
  EXPECT_FALSE(machine->SwitchToCreator());
  EXPECT_TRUE(LogHas("this switch back is ignored"));
  Settle();
  // Once the way back has run to its end, the machine accepts a new switch.
  EXPECT_TRUE(machine->SwitchToCreator());
}

TEST_F(CreatorSwitchTest, AChamberRightOfTheCentreIsBroughtToItBeforeTheFade) {
  chamber->transform().SetPosition({4, 0, 0});
  const float startX = camera->transform().Position().x;
  machine->SwitchToCreator();
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);  // no fade while the camera moves
  // The size stays at exactly 5 until the fade begins, so its first change marks the end of the
  // camera's move.
  for (int i = 0; i < 300 && camera->OrthographicSize() == 5.0f; ++i) Step();
  // Viewport x runs from 0 to 1 with the middle at 0.5, so the difference tells how far right of
  // the middle the chamber still is.
  const float viewportX = camera->WorldToViewportPoint(chamber->transform().Position()).x;
  EXPECT_LE(viewportX - 0.5f, CreatorSwitch::kCentreMargin + 1e-4f);
  // The camera may stop short of the chamber's x of 4 by the margin, hence more than 3 and not
  // exactly 4.
  EXPECT_GT(camera->transform().Position().x, startX + 3);
  Settle();
}

TEST_F(CreatorSwitchTest, ACharacterReachingThePadOpensTheCreator) {
  auto* templ = loader->LoadAssetByGUID<Core::Entities::Character_2::CharacterBehaviour>("demo-kid");
  ASSERT_NE(templ, nullptr);
  auto* kid = world().Instantiate(templ->Owner(), &hub->Owner())->GetComponent<Core::Entities::Character_2::CharacterBehaviour>();
  kid->transform().SetPosition({-6, -2, 0});
  kid->SetISystem(hub);
  Step();
  ASSERT_TRUE(pad->OnHandleInteractee(kid));
  // Accepting the character does not start the switch by itself; that follows within the next ten
  // frames.
  EXPECT_FALSE(machine->IsSwitching());
  for (int i = 0; i < 10 && !machine->IsSwitching(); ++i) Step();
  EXPECT_TRUE(machine->IsSwitching());
  EXPECT_TRUE(LogHas("stands on Pad"));
  Settle();
}

TEST_F(CreatorSwitchTest, TheDropAreaOfAPlaySceneRefusesEveryDrop) {
  auto* area = AddEntity<Common::Scripts::CharacterCreator::CharacterDropArea>("DropArea", {5, 0, 0});
  area->SetISystem(hub);
  // The area joins after the fixture's set-up, so the test introduces it to the hub itself.
  hub->InitIEntity(area);
  auto* templ = loader->LoadAssetByGUID<Core::Entities::Character_2::CharacterBehaviour>("demo-kid");
  ASSERT_NE(templ, nullptr);
  auto* kid = world().Instantiate(templ->Owner(), &hub->Owner())->GetComponent<Core::Entities::Character_2::CharacterBehaviour>();
  EXPECT_EQ(area->id, Core::ID::CHARACTER_SPAWNER);
  EXPECT_FALSE(area->creatorInteractiveSystem);
  EXPECT_FALSE(area->OnHandleInteractee(kid));
  EXPECT_FALSE(area->OnHandleInteractee(nullptr));
}

TEST_F(CreatorSwitchTest, EachSwitchLogsItsEndAndTheCreatorScreensButtonLeadsBack) {
  ASSERT_TRUE(machine->SwitchToCreator());
  Settle();
  EXPECT_TRUE(LogHas("CreatorSwitch: the creator is open and empty"));
  EXPECT_FALSE(LogHas("CreatorSwitch: back in the scene"));

  auto* templ = loader->LoadAssetByGUID<Core::Entities::Character_2::CharacterBehaviour>("demo-kid");
  ASSERT_NE(templ, nullptr);
  auto* kid = world().Instantiate(templ->Owner(), &hub->Owner())->GetComponent<Core::Entities::Character_2::CharacterBehaviour>();
  kid->SetISystem(hub);
  // The character is put on the pad between the two switches: the way in logged an empty creator,
  // and the way back names who stands there.
  pad->SetCharacter(kid);
  // The creator screen's button sends its message to the machine.
  EXPECT_TRUE(machine->Owner().SendMessage("SwitchToScene", engine::MessageArg{}));
  EXPECT_TRUE(machine->IsSwitching());
  EXPECT_FALSE(LogHas("back in the scene")) << "logged when the switch ends, not when it starts";
  Settle();
  EXPECT_TRUE(LogHas("CreatorSwitch: back in the scene with " + kid->Owner().Name() + " on the pad"));
  EXPECT_EQ(world().GetLog().Count("the creator is open"), 1);
}

TEST_F(CreatorSwitchTest, BackOutsideTheOpenCreatorGoesOn) {
  // No switch has run in this test, so the creator is closed and both calls leave the input to
  // others.
  EXPECT_FALSE(machine->OnBackButton());
  EXPECT_EQ(machine->OnPointerDown({0, 0}, 0), nullptr);
}

}  // namespace
}  // namespace creator_test
