#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"
#include "support/TestWorld.h"

namespace {

using Character::Creator::CharacterCreatorInteractiveSystem;

// The creator scene's hub over a room 36 wide, its camera of size 5 free to scroll, the room's level
// at y 0 and the creator's at y 16.
class CreatorHubTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SceneObject* room = world().CreateObject("Room");
    room->AddComponent<engine::BoxCollider2D>()->SetSize({36, 20});
    engine::SceneObject* cam = world().CreateObject("Camera", room);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = room->AddComponent<CharacterCreatorInteractiveSystem>();
    scroll = hub->ScrollingListner();
    ASSERT_NE(scroll, nullptr);
    // The levels are the content's: the scrolling object takes them again once they are set.
    hub->multilevelCameraTracks = {0, 16};
    scroll->Init();
    Step();
  }

  CharacterCreatorInteractiveSystem* hub = nullptr;
  Core::Entities::IOScrollingObject* scroll = nullptr;
};

TEST_F(CreatorHubTest, TheCreatorLocksTheCameraOverTheChamberAndTheRoomFreesItAgain) {
  scroll->ChangeCameraPosition({3, 0, 0});
  Step();
  ASSERT_FLOAT_EQ(scroll->camPosition.x, 3);

  hub->SwitchToCreator();
  EXPECT_TRUE(hub->IsCreatorMode());
  EXPECT_TRUE(scroll->lockX);
  Step(5);
  // The camera stands over the chamber at once, not where the room was scrolled to.
  EXPECT_FLOAT_EQ(scroll->camPosition.x, 0);
  EXPECT_FLOAT_EQ(scroll->camPosition.y, 16);
  scroll->ChangeCameraPosition({3, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(scroll->camPosition.x, 0) << "locked while the creator is open";

  hub->SwitchToScene();
  EXPECT_FALSE(hub->IsCreatorMode());
  EXPECT_FALSE(scroll->lockX);
  Step();
  EXPECT_FLOAT_EQ(scroll->camPosition.x, -0.7f);
  EXPECT_FLOAT_EQ(scroll->camPosition.y, 0);
}

}  // namespace
