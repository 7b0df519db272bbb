#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/common/IOHangingObject.h"
#include "game/objects/common/IOSlidingDoor.h"
#include "game/objects/common/IOSlidingWindow.h"
#include "support/HubWorld.h"

namespace {

using _Brindlewood::Scripts::IOHangingObject;
using _Brindlewood::Scripts::IOSlidingDoor;
using _Brindlewood::Scripts::IOSlidingWindow;

class HangingAndSlidingTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    // The hub's scene box is a solid body here; a room's lamp swings in front of nothing solid.
    hub->Owner().GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
  }

  // A lamp hanging from a hinge at its own place, its 1 x 1 shade 2 units below; everything a
  // trigger, so that the swinging body pushes nothing. The entity made its touch and interactee
  // boxes when it was added, from its main box as it was then: they are shaped here, not made
  // again, or two solid boxes would stay at the hinge and hold the swing off to one side.
  IOHangingObject* MakeLamp(engine::Vec3 at, engine::SceneObject* parent = nullptr, float turned = 0) {
    auto* lamp = AddEntity<IOHangingObject>("Lamp", at, parent);
    // Put together inactive, as content is: its shapes and body take part once whole.
    lamp->Owner().SetActive(false);
    auto* box = lamp->Owner().GetComponent<engine::BoxCollider2D>();
    box->SetOffset({0, -2});
    box->SetIsTrigger(true);
    for (const char* name : {"TouchCollider", "InteracteeCollider"}) {
      engine::SceneObject* made = lamp->Owner().FindChild(name);
      auto* part = made ? made->GetComponent<engine::BoxCollider2D>() : nullptr;
      if (!part) {
        ADD_FAILURE() << "the lamp made no " << name;
        continue;
      }
      part->SetOffset({0, -2});
      part->SetIsTrigger(true);
    }
    auto* body = lamp->Owner().AddComponent<engine::Rigidbody2D>();
    body->SetDrag(3);
    body->SetAngularDrag(3);
    lamp->Owner().AddComponent<engine::HingeJoint2D>();
    lamp->isStatic = true;  // never dropped: it hangs
    lamp->transform().SetRotation(engine::Quat::Euler(0, 0, turned));
    lamp->Owner().SetActive(true);
    lamp->SetISystem(hub);
    return lamp;
  }

  // A sliding door, 2 wide, and a 10 x 4 track at the given path below the hub (made when given).
  IOSlidingDoor* MakeDoor(float x, const char* trackPath = nullptr) {
    if (trackPath) {
      engine::SceneObject* holder = world().CreateObject("Fittings", &hub->Owner());
      engine::SceneObject* track = world().CreateObject(trackPath, holder);
      track->transform().SetPosition({1, 0, 0});
      track->AddComponent<engine::BoxCollider2D>()->SetSize({10, 4});
    }
    auto* door = AddEntity<IOSlidingDoor>("Door", {x, 0, -1});
    door->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({2, 3});
    door->templateGuid = "door-guid";
    door->SetISystem(hub);
    return door;
  }
};

TEST_F(HangingAndSlidingTest, ALampHangsFromItsOwnPlaceAndTellsEachPush) {
  // Under a parent away from the origin: the hinge holds the lamp where it stands in the world.
  engine::SceneObject* ceiling = world().CreateObject("Ceiling", &hub->Owner());
  ceiling->transform().SetPosition({3, 2, 0});
  IOHangingObject* lamp = MakeLamp({4, 5, -1}, ceiling);
  const engine::Vec2 hinge = lamp->joint->ConnectedAnchor();
  EXPECT_FLOAT_EQ(hinge.x, 4);
  EXPECT_FLOAT_EQ(hinge.y, 5);
  EXPECT_FLOAT_EQ(lamp->radius, 2.5f);  // the hinge down to the shade's bottom

  ASSERT_EQ(lamp->OnPointerDown({4, 3}, 0), lamp);
  EXPECT_TRUE(LogHas("Lamp held on its hinge"));
  lamp->OnPointerDrag({6, 3}, 0);  // asin(2 / 2.5) is 53 degrees: held at 15
  EXPECT_FLOAT_EQ(lamp->Angle(), 15);
  lamp->OnPointerUp({6, 3}, 0);
  EXPECT_TRUE(LogHas("Lamp let go at 15.0 degrees: it swings"));
  EXPECT_TRUE(lamp->swinging);
  EXPECT_FALSE(LogHas("Lamp hangs still"));
}

TEST_F(HangingAndSlidingTest, ALampRebuiltTurnedHangsStraight) {
  IOHangingObject* lamp = MakeLamp({0, 4, -1}, nullptr, 12);
  EXPECT_NEAR(lamp->Angle(), 0, 1e-3f);
  EXPECT_TRUE(lamp->joint->UseLimits());
  EXPECT_FLOAT_EQ(lamp->joint->Limits().min, -15);
}

TEST_F(HangingAndSlidingTest, ALampLetGoSwingsBackAndHangsStillWithinItsLimits) {
  // Pushed at once, before any physics step: the hinge still measures from hanging straight.
  struct Case {
    const char* name;
    int framesBefore;
  };
  for (const Case& c : {Case{"pushed at once", 0}, Case{"pushed after a second", 60}}) {
    SCOPED_TRACE(c.name);
    log().Clear();
    IOHangingObject* lamp = MakeLamp({0, 4, -1});
    Step(c.framesBefore);
    ASSERT_TRUE(lamp->joint->IsBuilt());
    lamp->OnPointerDown({0, 1.5f}, 0);
    lamp->OnPointerDrag({2, 1.5f}, 0);
    lamp->OnPointerUp({2, 1.5f}, 0);
    float widest = 0;
    for (int frame = 0; frame < 300 && !LogHas("Lamp hangs still"); ++frame) {
      Step();
      widest = std::max(widest, std::abs(lamp->Angle()));
    }
    EXPECT_TRUE(LogHas("Lamp hangs still"));
    EXPECT_LT(std::abs(lamp->Angle()), IOHangingObject::kStillAngle);
    EXPECT_LE(widest, 15.5f);
    EXPECT_NEAR(lamp->joint->JointAngle(), lamp->Angle(), 0.01f) << "the hinge measures from hanging straight";
    world().DestroyNow(&lamp->Owner());
  }

  // A hard push: a fast spin on the free lamp stays within the hinge's limits.
  IOHangingObject* lamp = MakeLamp({0, 4, -1});
  Step();
  for (float spin : {2000.f, -2000.f}) {
    SCOPED_TRACE(spin);
    lamp->self->SetAngularVelocity(spin);
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      widest = std::max(widest, std::abs(lamp->Angle()));
    }
    EXPECT_LE(widest, 15.5f);
    EXPECT_GT(widest, 14.f) << "it did reach the limit";
  }
}

TEST_F(HangingAndSlidingTest, ADoorsRecordNamesItsTrackAndARebuiltDoorFindsItThere) {
  IOSlidingDoor* door = MakeDoor(0, "Track");
  door->FromJSON(nlohmann::json{{"limitCollider", "Fittings/Track"}});
  EXPECT_FLOAT_EQ(door->leftLimit, -3);  // track from -4 to 6, less half the door
  EXPECT_FLOAT_EQ(door->rightLimit, 5);
  EXPECT_TRUE(LogHas("Door slides in Fittings/Track from x -3.00 to 5.00, at x 0.00"));
  door->SetPosition({9, 1, -3});
  EXPECT_FLOAT_EQ(door->transform().Position().x, 5);

  const nlohmann::ordered_json record = door->ToJSON(nlohmann::ordered_json::object());
  EXPECT_EQ(record["limitCollider"], "Fittings/Track");
  EXPECT_EQ(record["pos_x"], "5");

  // A copy made from the record: brought inside the track at once, wherever the record put it.
  IOSlidingDoor* copy = MakeDoor(-8);
  EXPECT_LT(copy->leftLimit, -1e30f) << "no limits before its record";
  copy->FromJSON(nlohmann::json(record));
  EXPECT_FLOAT_EQ(copy->leftLimit, -3);
  EXPECT_FLOAT_EQ(copy->transform().Position().x, -3);
}

TEST_F(HangingAndSlidingTest, ADoorRecordWithNoTrackInTheRoomIsLoggedAndTheDoorKeepsWhatItHad) {
  struct Case {
    const char* name;
    nlohmann::json value;
  };
  const Case cases[] = {{"a missing object", "Fittings/Nowhere"},
                        {"an object with no box", "Fittings"},
                        {"a way out of the room", "../Track"},
                        {"an empty path", ""},
                        {"a number", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    IOSlidingDoor* door = MakeDoor(2, "Track");
    door->FromJSON(nlohmann::json{{"limitCollider", c.value}});
    EXPECT_TRUE(LogHas("Door: no limit box")) << c.value;
    EXPECT_LT(door->leftLimit, -1e30f);
    EXPECT_FLOAT_EQ(door->transform().Position().x, 2);
    EXPECT_FALSE(door->ToJSON(nlohmann::ordered_json::object()).contains("limitCollider"));
    world().DestroyNow(&door->Owner());
    world().DestroyNow(hub->Owner().FindChild("Fittings"));
  }
}

TEST_F(HangingAndSlidingTest, ADoorsRecordNamesItsPanesAndARebuiltDoorPullsThemAgain) {
  IOSlidingDoor* door = MakeDoor(0, "Track");
  engine::SceneObject* panes = world().CreateObject("Panes", hub->Owner().FindChild("Fittings"));
  auto* left = AddEntity<Core::Entities::IOSimple>("Left", {-1.5f, 0, -0.5f}, panes);
  auto* right = AddEntity<Core::Entities::IOSimple>("Right", {1.5f, 0, -0.5f}, panes);
  for (auto* pane : {left, right}) pane->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({2, 3});
  door->FromJSON(nlohmann::json{{"limitCollider", "Fittings/Track"},
                                {"leftWindow", "Fittings/Panes/Left"},
                                {"rightWindow", "Fittings/Panes/Right"}});
  EXPECT_TRUE(LogHas("Door pulls Fittings/Panes/Left on its left"));
  EXPECT_TRUE(LogHas("Door pulls Fittings/Panes/Right on its right"));
  EXPECT_FLOAT_EQ(door->leftThreshold, 1.9f);  // half of each, less the overlap
  const nlohmann::ordered_json record = door->ToJSON(nlohmann::ordered_json::object());
  EXPECT_EQ(record["leftWindow"], "Fittings/Panes/Left");
  EXPECT_EQ(record["rightWindow"], "Fittings/Panes/Right");

  // A copy from the record, well to the right: it pulls its left pane up at once, and slid back
  // left it pulls the right one along.
  world().DestroyNow(&door->Owner());
  IOSlidingDoor* copy = MakeDoor(4);
  copy->FromJSON(nlohmann::json(record));
  EXPECT_EQ(copy->leftWindow.Get(), left);
  EXPECT_EQ(copy->rightWindow.Get(), right);
  EXPECT_FLOAT_EQ(left->transform().Position().x, 2.1f);
  copy->SetPosition({-2, 0, -1});
  EXPECT_FLOAT_EQ(right->transform().Position().x, -0.1f);
  EXPECT_FLOAT_EQ(left->transform().Position().x, 2.1f);
  ASSERT_EQ(copy->OnPointerDown({-2, 0}, 0), copy);
  copy->OnPointerUp({-2, 0}, 0);
  EXPECT_TRUE(LogHas("Door's left pane Left is at x 2.10"));
  EXPECT_TRUE(LogHas("Door's right pane Right is at x -0.10"));

  // Paths that name no pane in the room, or the door itself, are logged; the door keeps its panes.
  log().Clear();
  copy->FromJSON(nlohmann::json{{"leftWindow", "Fittings/Panes/Nowhere"}, {"rightWindow", "Door"}});
  EXPECT_TRUE(LogHas("Door: no left pane \"Fittings/Panes/Nowhere\" in the room; it keeps the one it had"));
  EXPECT_TRUE(LogHas("Door: no right pane \"Door\" in the room; it keeps the one it had"));
  EXPECT_EQ(copy->leftWindow.Get(), left);
  EXPECT_EQ(copy->rightWindow.Get(), right);
}

TEST_F(HangingAndSlidingTest, AWindowPaneSlidesThroughItsOwnWorldCanvasWithinItsFrame) {
  engine::SceneObject* frame = world().CreateObject("Frame", &hub->Owner());
  frame->transform().SetPosition({2, 1, 0});
  engine::SceneObject* paneObject = world().CreateObject("Pane", frame);
  paneObject->transform().SetLocalPosition({-0.5f, 0, -0.1f});
  auto* pane = paneObject->AddComponent<IOSlidingWindow>();
  pane->minX = -0.5f;
  pane->maxX = 0.5f;
  engine::SceneObject* canvasObject = world().CreateObject("PaneCanvas", paneObject);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::World;
  canvas->size = {1, 1.5f};
  engine::SceneObject* glass = world().CreateObject("Glass", canvasObject);
  glass->AddComponent<engine::RectTransform>()->Stretch();
  glass->AddComponent<engine::Image>();
  Step();

  // Pressed on the pane (world (1.5, 1)) and dragged up and right: it follows sideways only.
  Press(0, hub_test::ScreenOf({1.5f, 1}));
  Step();
  Move(0, hub_test::ScreenOf({1.8f, 1.5f}));
  Step();
  EXPECT_NEAR(paneObject->transform().Position().x, 1.8f, 0.01f);
  EXPECT_FLOAT_EQ(paneObject->transform().LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(paneObject->transform().LocalPosition().z, -0.1f);
  // Its canvas went with it: the finger still finds the pane where it now is.
  Move(0, hub_test::ScreenOf({9, 1}));
  Release(0, hub_test::ScreenOf({9, 1}));
  Step();
  EXPECT_FLOAT_EQ(paneObject->transform().LocalPosition().x, 0.5f);
  EXPECT_TRUE(LogHas("Pane slid to local x 0.50"));

  log().Clear();
  Press(0, hub_test::ScreenOf({2.5f, 1}));
  Step();
  Move(0, hub_test::ScreenOf({-5, 1}));
  Release(0, hub_test::ScreenOf({-5, 1}));
  Step();
  EXPECT_FLOAT_EQ(paneObject->transform().LocalPosition().x, -0.5f);
  EXPECT_TRUE(LogHas("Pane slid to local x -0.50"));
}

}  // namespace

