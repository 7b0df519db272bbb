/*
 * Runs the props that fly, hang, slide, magnify or react to hovering through taps, drags, releases
 * and saving, in a hub with a floor and a back wall. Each test assembles the scene objects a prop
 * needs, binds it with SetISystem and then checks limits and fields worked out from that setup.
 * Input comes from direct handler calls or from the joystick's button flags. Step then advances
 * the frames that movement, animation and physics need, at sixty to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/bases/care/JoystickButtonEvent.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEWall.h"
#include "game/objects/common/IOButterfly.h"
#include "game/objects/common/IODelete.h"
#include "game/objects/common/IODrone.h"
#include "game/objects/common/IOFly.h"
#include "game/objects/common/IOHangingObject.h"
#include "game/objects/common/IOHoverToAnimate.h"
#include "game/objects/common/IOMagnifyingGlass.h"
#include "game/objects/common/IOPlayanimOnHover.h"
#include "game/objects/common/IORocket.h"
#include "game/objects/common/IOSlidingDoor.h"
#include "support/HubWorld.h"

namespace {

using Core::IODelete;
using Core::IODrone;
using Core::IOFly;
using Core::Entities::IOSimple;

// The shared scene is a wide floor and a wall, which give a released prop something to fall in
// front of and land on.
class FlyingPropsTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{60, 4, 4});
    // The room's wall above the floor: what is let go in front of it falls to the floor.
    engine::SceneObject* object = world().CreateObject("Wall", &hub->Owner());
    object->transform().SetPosition({0, 4, 1});
    object->AddComponent<engine::BoxCollider2D>();
    auto* wall = object->AddComponent<Core::Entities::IEWall>();
    // The wall's measurements are set before it is bound to the hub.
    wall->width = 60;
    wall->height = 10;
    wall->depth = 1;
    wall->SetISystem(hub);
  }
  engine::Animator* AddAnimator(engine::SceneObject& object) {
    // One controller serves all animators of a test. Several drones live at the same time and
    // point at it, so making a new one on each call would free the one still in use.
    if (!controller_) {
      controller_ = std::make_unique<engine::AnimatorController>();
      controller_->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
          {"name": "anim0", "length": 1}, {"name": "anim1", "length": 1}]}]})"),
                        world(), "drone controller");
    }
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controller_.get());
    return animator;
  }
  static std::string StateOf(engine::Animator& animator) { return animator.GetCurrentStateInfo(0).name; }

  // The joystick with its four hold buttons and its canvas.
  IOFly* MakeJoystick() {
    auto* fly = AddEntity<IOFly>("Joystick", {0, 8, 0});
    engine::SceneObject* canvas = world().CreateObject("JoystickCanvas");
    // The canvas and the four buttons are in place before the joystick is bound.
    fly->canvas = canvas;
    auto button = [&](const char* name) { return world().CreateObject(name, canvas)->AddComponent<JoystickButtonEvent>(); };
    fly->buttonUp = button("Up");
    fly->buttonDown = button("Down");
    fly->buttonLeft = button("Left");
    fly->buttonRight = button("Right");
    fly->SetISystem(hub);
    return fly;
  }
  // The animator sits on a child, and the drone's flyingAnim is never assigned here: the drone has
  // to find it itself. The tests make the joystick before any drone.
  IODrone* MakeDrone(const char* name, engine::Vec3 at) {
    auto* drone = AddEntity<IODrone>(name, at);
    engine::SceneObject* body = world().CreateObject("Body", &drone->Owner());
    AddAnimator(*body);
    drone->templateGuid = "drone-guid";
    drone->SetISystem(hub);
    return drone;
  }

 private:
  std::unique_ptr<engine::AnimatorController> controller_;
};

TEST_F(FlyingPropsTest, ATapFliesTheDroneWithTheJoystickInsideTheScene) {
  IOFly* fly = MakeJoystick();
  IODrone* drone = MakeDrone("Drone", {0, -2, -1});
  EXPECT_FALSE(fly->canvas->ActiveSelf());
  // The hub's box is 60 x 20 about the origin: x in [-25, 25], y in [-8, 8].
  EXPECT_FLOAT_EQ(fly->leftLimit, -25);
  // The box reaches 30 units sideways and 10 up and down. The limits keep a margin of 5 and 2
  // inside it, giving 25 and 8.
  EXPECT_FLOAT_EQ(fly->rightLimit, 25);
  EXPECT_FLOAT_EQ(fly->bottomLimit, -8);
  EXPECT_FLOAT_EQ(fly->topLimit, 8);

  // One tap does it all at once: it marks the drone as flying, shows the joystick, moves the drone
  // to depth -40 and switches the animation.
  EXPECT_TRUE(drone->OnTap({0, -2}, 0));
  EXPECT_TRUE(drone->isFlying);
  EXPECT_EQ(drone->state, 1);
  EXPECT_TRUE(fly->canvas->ActiveSelf());
  EXPECT_FLOAT_EQ(drone->transform().Position().z, -40);
  EXPECT_EQ(StateOf(*drone->flyingAnim), "anim1");

  // Right and up held together for one second: diagonal, 7 units each way.
  fly->buttonRight->Ispressed = true;
  fly->buttonUp->Ispressed = true;
  Step(60);
  // The drone starts at (0, -2), so 7 units each way bring it to (7, 5).
  EXPECT_NEAR(drone->transform().Position().x, 7, 0.2f);
  EXPECT_NEAR(drone->transform().Position().y, 5, 0.2f);
  // Held on, it stops at the box's limits.
  Step(300);
  // Another five seconds at 7 units a second would carry it 35 units further, to (42, 40), so both
  // axes have to be held back.
  EXPECT_FLOAT_EQ(drone->transform().Position().x, 25);
  EXPECT_FLOAT_EQ(drone->transform().Position().y, 8);
  // The buttons are let go before the landing, so no held direction is left when the flight stops.
  fly->buttonRight->Ispressed = false;
  fly->buttonUp->Ispressed = false;

  fly->StopFlying();
  Step(20);
  EXPECT_FALSE(drone->isFlying);
  EXPECT_EQ(drone->state, 0);
  EXPECT_FALSE(fly->canvas->ActiveSelf());
  EXPECT_EQ(StateOf(*drone->flyingAnim), "anim0");
  // The text is matched exactly as it is logged, odd spelling included; a change to the message
  // breaks this check.
  EXPECT_TRUE(LogHas("Insidedededdddddd onstoippp"));
  EXPECT_TRUE(drone->IsStatic());  // landed once, it stays where it is
  // The drone was stopped at the top, y = 8, and gets two seconds to come down.
  Step(120);
  EXPECT_LT(drone->transform().Position().y, 0);  // it came down to the floor
}

TEST_F(FlyingPropsTest, ATapOnAnotherDroneTakesTheJoystickOver) {
  IOFly* fly = MakeJoystick();
  IODrone* first = MakeDrone("First", {-3, -2, -1});
  IODrone* second = MakeDrone("Second", {3, -2, -1});
  first->OnTap({}, 0);
  second->OnTap({}, 0);
  EXPECT_EQ(fly->droneFly.Get(), second);
  // The takeover does not land the first drone: it keeps its flying animation and, as the end of
  // the test shows, its flying flag.
  EXPECT_EQ(StateOf(*first->flyingAnim), "anim1");
  const float firstX = first->transform().Position().x;
  fly->buttonLeft->Ispressed = true;
  Step(30);
  fly->buttonLeft->Ispressed = false;
  // The first drone has to stay exactly where it was, while the second moves left from x = 3.
  EXPECT_FLOAT_EQ(first->transform().Position().x, firstX);
  EXPECT_LT(second->transform().Position().x, 3);
  // Stopping ends the flight of the drone the joystick holds at that moment and of no other.
  fly->StopFlying();
  Step(20);
  EXPECT_FALSE(second->isFlying);
  EXPECT_TRUE(first->isFlying);
}

TEST_F(FlyingPropsTest, TheDroneSavesItsStateAndComesBackShowingIt) {
  MakeJoystick();
  IODrone* drone = MakeDrone("Drone", {0, -2, -1});
  drone->OnTap({}, 0);
  const nlohmann::ordered_json record = drone->ToJSON(nullptr);
  EXPECT_EQ(record["state"], 1);
  EXPECT_EQ(record["guid"], "drone-guid");

  IODrone* again = MakeDrone("Again", {4, -2, -1});
  // The record is written out as text and parsed again, the way a save file would pass through,
  // which also turns the ordered JSON into the plain kind.
  again->FromJSON(nlohmann::json::parse(record.dump()));
  EXPECT_EQ(again->state, 1);
  EXPECT_EQ(StateOf(*again->flyingAnim), "anim1");
  EXPECT_FALSE(again->isFlying);  // saved in flight, it comes back showing its flight, resting

  // A string in place of a number, a number that is no state and a missing field all fall back to
  // state 0. The drone enters the first round in state 1, so that round shows a real reset.
  for (const char* bad : {R"({"state": "1"})", R"({"state": 7})", R"({})"}) {
    SCOPED_TRACE(bad);
    again->FromJSON(nlohmann::json::parse(bad));
    EXPECT_EQ(again->state, 0);
    EXPECT_EQ(StateOf(*again->flyingAnim), "anim0");
  }
  EXPECT_TRUE(LogHas("Again: saved state"));
}

TEST_F(FlyingPropsTest, TheDeleteTargetRemovesTheDroppedObjectOnlyOnceTheDropIsOver) {
  auto* bin = AddEntity<IODelete>("Bin", {0, -2, -0.5f});
  bin->SetISystem(hub);
  EXPECT_EQ(bin->id, Core::ID::DELETE);
  EXPECT_TRUE(bin->IsStatic());
  // The ball lies at the same x and y as the bin and half a unit in front, so its release finds
  // the bin.
  auto* ball = AddEntity<IOSimple>("Ball", {0, -2, -1});
  ball->SetISystem(hub);
  // A plain pointer could not be asked once the ball is destroyed; the reference turns empty
  // instead.
  engine::Ref<IOSimple> kept(ball);
  ball->OnReleased();
  // The drop ran to its end on a whole object; it is gone at the end of the frame.
  EXPECT_TRUE(LogHas("Ball handled By Bin"));
  EXPECT_TRUE(LogHas("Bin deletes Ball"));
  // Still alive right after the release: the deletion waits, so the code that handles the drop
  // never works on a destroyed object.
  ASSERT_TRUE(kept);
  Step();
  EXPECT_FALSE(kept);
  Step();
  // The bin removes what is dropped on it and stays in the scene itself.
  EXPECT_TRUE(bin->Owner().ActiveSelf());
}

TEST_F(FlyingPropsTest, AButterflyLetGoStaysInTheAirAtItsOwnDepth) {
  auto* butterfly = AddEntity<Core::Entities::IOButterfly>("Butterfly", {0, 0, -1.5f});
  butterfly->SetISystem(hub);
  EXPECT_EQ(butterfly->id, Core::ID::BUTTERFLY);
  EXPECT_EQ(butterfly->onReleaseFilter.interactors,
            (std::unordered_set<int>{Core::ID::BASKET, Core::ID::GROUND, Core::ID::WALL}));
  // Stands in for a drag, which leaves the butterfly nearer the camera. The release has to restore
  // the depth of -1.5 and keep the new x and y.
  butterfly->transform().SetPosition({2, 3, -9});
  butterfly->OnReleased();
  // Two seconds would be enough for a fall to show.
  Step(120);
  EXPECT_FLOAT_EQ(butterfly->transform().Position().x, 2);
  EXPECT_FLOAT_EQ(butterfly->transform().Position().y, 3);
  EXPECT_FLOAT_EQ(butterfly->transform().Position().z, -1.5f);
}

TEST_F(FlyingPropsTest, ADraggedRocketLeansAlongItsMoveAndRelaxesWhenStill) {
  auto* rocket = AddEntity<_Brindlewood::Scripts::IORocket>("Rocket", {0, 0, -1});
  rocket->SetISystem(hub);
  rocket->OnMoved({0.3f, 0});
  EXPECT_FLOAT_EQ(rocket->move.x, 0.3f);
  // Marks the rocket as held by pointer 0; the lean depends on this as well as on the move.
  rocket->draggingPointerId = 0;
  // The angle is read in the range 0 to 360, so a small clockwise lean shows as a value just under
  // 360.
  auto lean = [&] { return rocket->transform().LocalRotation().EulerAngles().z; };
  rocket->rotation.Step(*rocket, {0.02f, 0}, 0.05f);  // too small to lean
  EXPECT_NEAR(lean(), 0, 1e-3f);
  for (int i = 0; i < 10; ++i) rocket->rotation.Step(*rocket, {1, 0}, 0.05f);  // to the right: nose clockwise
  EXPECT_GT(lean(), 180);
  // Below 340 means that the nose has leaned more than 20 degrees clockwise.
  EXPECT_LT(lean(), 360 - 20);
  // Still, or let go, it relaxes upright.
  rocket->draggingPointerId = Core::Entities::IEntity::EMPTY;
  // The same sideways move goes on being passed in, so it is the missing pointer that lets the
  // rocket relax.
  for (int i = 0; i < 200; ++i) rocket->rotation.Step(*rocket, {1, 0}, 0.05f);
  // Upright can be reached from either side, as a value just above 0 or just below 360.
  EXPECT_TRUE(lean() < 0.5f || lean() > 359.5f);
}

TEST_F(FlyingPropsTest, AHangingObjectTurnsWithTheFingerWithinItsSwing) {
  auto* lamp = AddEntity<_Brindlewood::Scripts::IOHangingObject>("Lamp", {0, 0, -1});
  // The body and the hinge are added before the lamp is bound, because the radius and the swing
  // limits are checked straight after binding.
  lamp->Owner().AddComponent<engine::Rigidbody2D>();
  auto* hinge = lamp->Owner().AddComponent<engine::HingeJoint2D>();
  hinge->SetAnchor({0, 3.5f});  // the 1 x 1 lamp hangs 4 units below the hinge
  lamp->SetISystem(hub);
  // The anchor is 3.5 above the lamp's centre, and half the lamp's height adds 0.5.
  EXPECT_FLOAT_EQ(lamp->radius, 4);
  EXPECT_TRUE(hinge->UseLimits());
  EXPECT_FLOAT_EQ(hinge->Limits().max, 15);

  ASSERT_EQ(lamp->OnPointerDown({0, 0}, 3), lamp);
  // A second finger is refused while the first one holds the lamp.
  EXPECT_EQ(lamp->OnPointerDown({0, 0}, 4), nullptr);
  // While held, the body is static so that physics does not pull against the finger; letting go
  // makes it dynamic again.
  EXPECT_EQ(lamp->self->BodyType(), engine::BodyType2D::Static);
  // The angle is asin(x / radius): 0.5 / 4 gives 7.18 degrees, and 2 / 4 gives 30, cut to 15. The
  // order of the rows matters, because the last one expects the angle left by the row before it.
  struct Case {
    float x, degrees;
  };
  // asin(0.5) = 30 degrees is held at 15; 5 units with radius 4 is no angle: the last one stays.
  for (const Case& c : {Case{0.5f, 7.18f}, Case{-0.5f, -7.18f}, Case{2, 15}, Case{5, 15}}) {
    SCOPED_TRACE(c.x);
    lamp->OnPointerDrag({c.x, 0}, 3);
    float z = lamp->transform().LocalRotation().EulerAngles().z;
    // Brings the angle into the range -180 to 180, so 352.82 reads as -7.18.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, c.degrees, 0.05f);
  }
  lamp->OnPointerUp({5, 0}, 3);
  EXPECT_EQ(lamp->self->BodyType(), engine::BodyType2D::Dynamic);
  EXPECT_FALSE(lamp->IsSelected());
}

TEST_F(FlyingPropsTest, ASlidingDoorStaysInItsBoxAndPullsItsPaneAlong) {
  engine::SceneObject* box = world().CreateObject("Limits", &hub->Owner());
  box->AddComponent<engine::BoxCollider2D>()->SetSize({10, 4});
  auto* pane = AddEntity<IOSimple>("Pane", {-1, 0, -1});
  pane->SetISystem(hub);
  auto* door = AddEntity<_Brindlewood::Scripts::IOSlidingDoor>("Door", {0, 0, -1});
  // The box and the pane are handed over before binding, since the limits and the threshold are
  // ready right after it.
  door->limitCollider = box->GetComponent<engine::BoxCollider2D>();
  door->leftWindow = pane;
  door->SetISystem(hub);
  EXPECT_FLOAT_EQ(door->leftThreshold, 0.9f);
  // The box runs from -5 to 5, and half of the door's width of 1 is taken off at each end.
  EXPECT_FLOAT_EQ(door->leftLimit, -4.5f);
  EXPECT_FLOAT_EQ(door->rightLimit, 4.5f);

  door->SetPosition({3, 2, -5});
  EXPECT_FLOAT_EQ(door->transform().Position().x, 3);
  EXPECT_FLOAT_EQ(door->transform().Position().y, 0);  // only sideways
  EXPECT_FLOAT_EQ(door->transform().Position().z, -1);
  // The pane is dragged once the door is further away than the threshold: 3 - 0.9 = 2.1.
  EXPECT_FLOAT_EQ(pane->transform().Position().x, 2.1f);
  door->SetPosition({9, 0, -1});
  EXPECT_FLOAT_EQ(door->transform().Position().x, 4.5f);
  door->SetPosition({1, 0, -1});  // moving left leaves the left pane where it is
  // The pane still stands where the door's furthest point pulled it: 4.5 - 0.9 = 3.6.
  EXPECT_FLOAT_EQ(pane->transform().Position().x, 3.6f);
}

TEST_F(FlyingPropsTest, AHeldMagnifyingGlassGrowsItsLensAndStaysInItsRange) {
  auto* glass = AddEntity<_Brindlewood::Scripts::IOMagnifyingGlass>("Glass", {5, -5, -1});
  engine::SceneObject* lens = world().CreateObject("Lens", &glass->Owner());
  auto* group = lens->AddComponent<engine::SortingGroup>();
  glass->_sortingOrder = group;
  glass->_animationTransform = lens;
  glass->_magCam = world().CreateObject("LensCamera", lens)->AddComponent<engine::Camera>();
  glass->SetISystem(hub);
  Step();
  // At rest the lens has a tenth of the size it grows to when held.
  EXPECT_NEAR(lens->transform().LocalScale().x, 0.15f, 1e-4f);

  ASSERT_EQ(glass->OnPointerDown({5, -5}, 0), glass);
  EXPECT_TRUE(LogHas("MAG DOWN"));
  // Two thirds of a second is enough for the growth to finish, so the progress can be compared
  // exactly with 1.
  Step(40);
  EXPECT_EQ(group->sortingOrder, 100);
  EXPECT_FLOAT_EQ(glass->_animationProgress, 1);
  EXPECT_NEAR(lens->transform().LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(glass->_magCam->OrthographicSize(), 1.7f, 1e-4f);
  // Held, it keeps to x >= 2.9 and y <= -3.
  glass->SetPosition({0, 0, -1});
  // Each axis is limited on its own, so asking for (0, 0) gives the corner (2.9, -3).
  EXPECT_FLOAT_EQ(glass->transform().Position().x, 2.9f);
  EXPECT_FLOAT_EQ(glass->transform().Position().y, -3);

  glass->OnPointerUp({5, -5}, 0);
  EXPECT_TRUE(LogHas("MAG UP"));
  // Twenty frames are a third of a second, short of the half second; the next twenty pass it.
  Step(20);
  EXPECT_EQ(group->sortingOrder, 100);  // the order drops only 0.5 s after the release
  Step(20);
  EXPECT_EQ(group->sortingOrder, 0);
  EXPECT_FLOAT_EQ(glass->_animationProgress, 0);
  EXPECT_NEAR(lens->transform().LocalScale().x, 0.15f, 1e-4f);
}

TEST_F(FlyingPropsTest, TheLensShowsWhatItsCameraSeesOnceItBeginsToGrow) {
  // A red floor 40 units wide behind the glass, and a lens camera drawing into a texture of its own.
  engine::SceneObject* patch = world().CreateObject("Patch", &hub->Owner());
  patch->transform().SetPosition({0, 0, 5});
  // 400 pixels at 10 to the unit make the 40 units, far more than the lens camera takes in.
  patch->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::Sprite::CreateSolid(world(), engine::Color::Red(), 400, 400, 10));
  auto* glass = AddEntity<_Brindlewood::Scripts::IOMagnifyingGlass>("Glass", {5, -5, -1});
  engine::SceneObject* lens = world().CreateObject("Lens", &glass->Owner());
  glass->_animationTransform = lens;
  engine::SceneObject* eye = world().CreateObject("LensCamera", lens);
  // The camera is set back from the lens along z, so it looks through it at the patch behind.
  eye->transform().SetLocalPosition({0, 0, -5});
  glass->_magCam = eye->AddComponent<engine::Camera>();
  engine::RenderTexture* picture = engine::RenderTexture::Create(world(), 16, 16);
  glass->_magCam->SetTargetTexture(picture);
  glass->SetISystem(hub);
  const engine::Color32 red = engine::Color32::From(engine::Color::Red());
  // Counts the pixels that are exactly red, adding 1 for each match.
  auto reds = [&] {
    int n = 0;
    for (const engine::Color32& p : picture->Data()) n += p == red;
    return n;
  };
  Step(10);
  EXPECT_EQ(reds(), 0) << "at rest the lens camera does not draw";

  ASSERT_EQ(glass->OnPointerDown({5, -5}, 0), glass);
  Step(40);
  // All 256 pixels have to be red, so a picture that is only partly drawn fails as well.
  EXPECT_EQ(reds(), 16 * 16) << "the lens shows the floor under it";
}

TEST_F(FlyingPropsTest, APropCarriedOverAHoverTargetSetsBothPlayingUntilItLeavesOrIsLetGo) {
  auto* box = AddEntity<Core::Entities::IOPlayanimOnHover>("MusicBox", {4, 0, -0.5f});
  AddAnimator(box->Owner());
  auto* boxSource = box->Owner().AddComponent<engine::AudioSource>();
  box->SetISystem(hub);
  EXPECT_EQ(box->id, Core::ID::PLAYANIMATION);
  // The two sources differ: the box's does not loop, while the carried wand's is switched to
  // looping, as checked below.
  EXPECT_FALSE(boxSource->loop);

  engine::AudioClip hum;
  hum.length = 2;
  auto* wand = AddEntity<Core::Entities::IOHoverToAnimate>("Wand", {-4, 0, -1});
  AddAnimator(wand->Owner());
  auto* loop = wand->Owner().AddComponent<engine::AudioSource>();
  // The clip is assigned before binding, and the wand still has to be silent afterwards.
  loop->clip = &hum;
  wand->SetISystem(hub);
  EXPECT_TRUE(wand->onReleaseFilter.IsMatch(Core::ID::PLAYANIMATION));
  EXPECT_TRUE(loop->loop);
  EXPECT_FALSE(loop->IsPlaying());

  struct Case {
    float x;
    const char* state;  // both the wand's and the box's
    bool sounding;
  };
  // Over the box, away again, back over it: each crossing starts or stops both.
  ASSERT_EQ(wand->OnPointerDown({-4, 0}, 0), wand);
  // The step from 4 to 4.2 stays over the box and must change nothing; the last row comes back
  // after a leave, so the hover has to start anew.
  for (const Case& c : {Case{-1, "anim0", false}, Case{4, "anim1", true}, Case{4.2f, "anim1", true},
                        Case{-1, "anim0", false}, Case{3.8f, "anim1", true}}) {
    SCOPED_TRACE(c.x);
    // The depth is left as the pickup set it; only x changes.
    wand->SetPosition({c.x, 0, wand->transform().Position().z});
    Step();  // the colliders follow the move before the next hover test
    EXPECT_EQ(StateOf(*wand->animator), c.state);
    EXPECT_EQ(StateOf(*box->animator), c.state);
    EXPECT_EQ(loop->IsPlaying(), c.sounding);
  }
  EXPECT_TRUE(LogHas("Wand animates MusicBox"));
  // Let go over the box: the drop ends the hover, so nothing keeps playing after the prop is down.
  boxSource->clip = &hum;
  boxSource->Play();
  wand->OnPointerUp({3.8f, 0}, 0);
  EXPECT_EQ(StateOf(*wand->animator), "anim0");
  EXPECT_EQ(StateOf(*box->animator), "anim0");
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(boxSource->IsPlaying());
  // The partner is forgotten too, so a later move does not begin with a stale hover.
  EXPECT_EQ(wand->hoverInteractor.Get(), nullptr);
}

}  // namespace
