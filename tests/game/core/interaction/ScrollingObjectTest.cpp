/*
 * Drives the camera scroller of a test hub with simulated touches and checks where the camera ends
 * up. A press, move or release goes in through the hub's input, Step runs the frames in which it
 * takes effect, and the checks compare the scroller's target and velocity with the camera's local
 * position. A frame is a sixtieth of a second, so frame counts stand for times. A second fixture
 * builds its hub by hand around a listener that does not scroll and expects touches to leave the
 * camera alone.
 */
#include "game/core/interaction/IOScrollingObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "support/HubWorld.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/IONoScrollingObject.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOScrollingObject;

using hub_test::kCentre;
using hub_test::ScreenOf;

// A dragged object that asks for edge auto-scroll on each drag event, as dragged objects do.
class DragProbe : public hub_test::HubProbe {
 public:
  int autoScrolled = 0;
  // Returns null for a pointer other than the one dragging this object, so a second finger cannot
  // ask for scrolling through it.
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override {
    if (pointerId != draggingPointerId) return nullptr;
    touchPoint = point;
    GetISystem()->iInputSystem()->AutoScroll();
    return this;
  }
  void AutoScrolled() override { ++autoScrolled; }
  void OnReleased() override { ++releases; }
};

class ScrollingObjectTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    scroll = hub->ScrollingListner();
  }

  float CameraX() const { return camera->transform().LocalPosition().x; }
  float CameraY() const { return camera->transform().LocalPosition().y; }

  // Drags the background by whole units to the left, one event a frame.
  void DragLeft(int units, bool release) {
    Press(0, kCentre);
    Step();
    for (int i = 1; i <= units; ++i) {
      // ScreenOf measures from the starting view, not from the camera as it has moved: after two
      // units the finger is at -2 and the camera at 2, so the world point under the finger is
      // still 0.
      Move(0, ScreenOf({static_cast<float>(-i), 0}));
      Step();
    }
    // Without a release pointer 0 stays down, so the caller can drag on or let the finger rest.
    if (release) {
      Release(0, ScreenOf({static_cast<float>(-units), 0}));
      Step();
    }
  }

  DragProbe* AddDragProbe(engine::Vec3 position) {
    engine::SceneObject* object = world().CreateObject("Dragged", &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    auto* probe = object->AddComponent<DragProbe>();
    // OnPointerDrag goes through GetISystem, so the hub has to be set before the probe is dragged.
    probe->SetISystem(hub);
    return probe;
  }

  void UseLevels(std::vector<float> levels) {
    // The list must not be empty and must run from lowest to highest, since its first and last
    // entries become the vertical limits.
    scroll->multiLevels = levels;
    scroll->bottomLimit = scroll->bottomLimitSoft = levels.front();
    scroll->topLimit = scroll->topLimitSoft = levels.back();
  }

  IOScrollingObject* scroll = nullptr;
};

TEST_F(ScrollingObjectTest, SetUpTakesTheHubBoxAndCamera) {
  EXPECT_TRUE(scroll->IsStatic());
  // Half the width of the view, about 8.89 units. In a box from -30 to 30 the camera's centre can
  // therefore run from about -21.11 to 21.11 before the view passes the edge.
  float half = 5.f * 1920 / 1080;
  EXPECT_NEAR(scroll->LeftLimit(), -30 + half, 1e-4);
  EXPECT_NEAR(scroll->RightLimit(), 30 - half, 1e-4);
  EXPECT_EQ(scroll->leftLimitSoft, scroll->leftLimit);
  EXPECT_EQ(scroll->camPosition, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(hub->touchColliders.size(), 0u);
}

TEST_F(ScrollingObjectTest, DraggingTheBackgroundKeepsTheGrabbedPointUnderTheFinger) {
  DragLeft(2, false);
  EXPECT_NEAR(CameraX(), 2, 1e-4);
  EXPECT_EQ(scroll->pointerId, 0);
  // The world point under the finger is still the one pressed.
  EXPECT_NEAR(hub->iInputSystem()->GetCurrentWorldPosition(0).x, 0, 1e-4);
  // Vertical movement is locked by default.
  Move(0, ScreenOf({-2, -3}));
  Step();
  EXPECT_NEAR(CameraY(), 0, 1e-6);
}

TEST_F(ScrollingObjectTest, AQuickReleaseCarriesOnAndDecaysFivePercentAFrame) {
  DragLeft(3, true);
  // One unit a frame is 60 units a second. The Step that follows the release in DragLeft has
  // already taken off the first five percent, which leaves 57.
  EXPECT_NEAR(scroll->dragVelocity, 60 * 0.95f, 1e-2);
  float x0 = CameraX();
  Step();
  float x1 = CameraX();
  Step();
  float x2 = CameraX();
  EXPECT_GT(x1 - x0, 0.5f);
  EXPECT_NEAR((x2 - x1) / (x1 - x0), 0.95f, 1e-3);
}

TEST_F(ScrollingObjectTest, AReleaseAfterTheFingerRestedHasNoInertia) {
  DragLeft(3, false);
  // The finger stays down without moving for ten frames, so the 60 units a second of the drag must
  // be forgotten before the release.
  Step(10);
  Release(0, ScreenOf({-3, 0}));
  Step();
  float x = CameraX();
  Step(5);
  EXPECT_EQ(scroll->dragVelocity, 0);
  EXPECT_NEAR(CameraX(), x, 1e-6);
}

TEST_F(ScrollingObjectTest, SamplesWithoutElapsedTimeNeverPoisonTheCamera) {
  // Press, drags and release within one frame: no sample has any elapsed time.
  Press(0, kCentre);
  Move(0, ScreenOf({-1, 0}));
  Move(0, ScreenOf({-2, 0}));
  Release(0, ScreenOf({-2, 0}));
  Step(3);
  // A velocity is distance over elapsed time, and dividing by zero would give infinity or NaN, so
  // such a sample must not be stored.
  EXPECT_TRUE(scroll->dragVelocities.empty());
  EXPECT_EQ(scroll->dragVelocity, 0);
  EXPECT_TRUE(std::isfinite(CameraX()));
  // The untimed drags still move the camera; they are left out of the velocity alone.
  EXPECT_NEAR(CameraX(), scroll->targetPosition.x, 1e-4);

  // One timed sample followed by two in the same frame: only the timed one counts.
  Press(0, kCentre);
  Step();
  Move(0, ScreenOf({-1, 0}));
  Move(0, ScreenOf({-2, 0}));
  Move(0, ScreenOf({-3, 0}));
  Release(0, ScreenOf({-3, 0}));
  Step();
  // The Step after the press gives the first move a frame of elapsed time; the other two moves
  // have none.
  EXPECT_EQ(scroll->dragVelocities.size(), 1u);
  EXPECT_TRUE(std::isfinite(scroll->dragVelocity));
  Step(5);
  EXPECT_TRUE(std::isfinite(CameraX()));

  // A sample whose clock runs backwards is skipped too.
  scroll->OnPointerDown({0, 0}, 4);
  // Puts the last touch one second ahead of the clock, so the next drag sees a negative elapsed
  // time.
  scroll->lastTouchTime = static_cast<float>(world().Time()) + 1;
  scroll->OnPointerDrag({-1, 0}, 4);
  // The list held one sample after the previous drag, so finding it empty also shows that the old
  // sample was not carried over.
  EXPECT_TRUE(scroll->dragVelocities.empty());
}

TEST_F(ScrollingObjectTest, TheCameraStaysWithinTheLimits) {
  // Thirty units would take the camera to 30, well past the right limit of about 21.11.
  DragLeft(30, false);
  EXPECT_NEAR(CameraX(), scroll->RightLimit(), 1e-4);
  Release(0, ScreenOf({-30, 0}));
  Step();
  // At this speed a single frame would cover about 167 units, more than the whole box, so the
  // limit has to hold against inertia as well as against a finger.
  scroll->dragVelocity = 1e4f;
  Step(5);
  EXPECT_NEAR(scroll->targetPosition.x, scroll->rightLimitSoft, 1e-4);
  EXPECT_NEAR(CameraX(), scroll->RightLimit(), 1e-4);

  // Clears what is left of the inertia so that it cannot add to the position set next.
  scroll->dragVelocity = 0;
  scroll->ChangeCameraPosition({-100, 7, 0});
  Step();
  EXPECT_NEAR(CameraX(), scroll->LeftLimit(), 1e-4);
}

TEST_F(ScrollingObjectTest, AnObjectHeldAtTheSideEdgeScrollsTheCameraEveryFrame) {
  DragProbe* probe = AddDragProbe({8, 0, 0});
  Press(0, ScreenOf({8, 0}));
  Step();
  // A small move is needed because the probe asks for auto-scroll in its drag handler, not on the
  // press. At 8.05 the finger is within one unit of the view's edge at about 8.89.
  Move(0, ScreenOf({8.05f, 0}));
  Step();
  EXPECT_EQ(scroll->autoScrollPointerId, 0);
  float before = scroll->targetPosition.x;
  Step(10);
  // No further move is sent in these ten frames, yet the target advances by one step in each.
  EXPECT_NEAR(scroll->targetPosition.x - before, 10 * IOScrollingObject::kAutoScrollStep, 1e-4);
  EXPECT_GE(probe->autoScrolled, 10);

  // Once the object is let go nothing drives the camera any more.
  Release(0, ScreenOf({8.05f, 0}));
  Step();
  float after = scroll->targetPosition.x;
  Step(5);
  EXPECT_NEAR(scroll->targetPosition.x, after, 1e-6);
}

TEST_F(ScrollingObjectTest, TheCharacterPaletteIsNeverDraggedByAutoScroll) {
  DragProbe* palette = AddDragProbe({8, 0, 0});
  // The id is the one difference from the probe in the previous test, which does scroll the camera
  // from the same spot.
  palette->id = 3;
  Press(0, ScreenOf({8, 0}));
  Step();
  Move(0, ScreenOf({8.05f, 0}));
  Step();
  EXPECT_EQ(scroll->autoScrollPointerId, Core::Entities::IEntity::EMPTY);
  float x = scroll->targetPosition.x;
  Step(5);
  EXPECT_NEAR(scroll->targetPosition.x, x, 1e-6);
  EXPECT_EQ(palette->autoScrolled, 0);
}

TEST_F(ScrollingObjectTest, TheTopEdgeChangesTheTargetLevelAfterASecond) {
  UseLevels({0, 10});
  AddDragProbe({0, 4.5f, 0});
  Press(0, ScreenOf({0, 4.5f}));
  Step();
  Move(0, ScreenOf({0, 4.55f}));
  // The level changes after a second, or 60 frames: the first check comes at 30 frames and the
  // second at 70, on either side of it.
  Step(30);
  EXPECT_EQ(scroll->MultiTrackIndex(), 0);
  Step(40);
  EXPECT_EQ(scroll->MultiTrackIndex(), 1);
  EXPECT_EQ(scroll->targetPosition.y, 10);
  // The vertical lock keeps the camera where it was.
  EXPECT_NEAR(CameraY(), 0, 1e-6);
}

// A vertical drag on the background of a two-level scene, released quickly or after a rest.
struct LevelCase {
  const char* name;
  bool lockY;
  // Frames the finger rests before it lifts, beyond the one frame that follows the move.
  int restFrames;
  int level;
  float cameraY;  // after the release has settled
};
// GoogleTest finds this overload by the argument's namespace and uses it to show the case by name
// instead of as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class ScrollLevelTest : public ScrollingObjectTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ScrollLevelTest, AFlickChangesLevelASlowDragSnapsToTheNearest) {
  const LevelCase& c = GetParam();
  UseLevels({0, 10});
  scroll->lockY = c.lockY;
  Press(0, kCentre);
  Step();
  // Pulling down by 3 moves an unlocked camera up to 3, which is nearer to level 0 than to level
  // 10. A slow drag therefore falls back to 0, while a flick goes on to 10.
  Move(0, ScreenOf({0, -3}));
  Step(1 + c.restFrames);
  Release(0, ScreenOf({0, -3}));
  Step(60);
  EXPECT_EQ(scroll->MultiTrackIndex(), c.level);
  EXPECT_NEAR(CameraY(), c.cameraY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollLevelTest,
                         ::testing::Values(LevelCase{"Flick", false, 0, 1, 10}, LevelCase{"SlowDrag", false, 30, 0, 0},
                                           LevelCase{"LockedFlick", true, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(ScrollingObjectTest, ParallaxLayersMoveByTheirDepth) {
  engine::SceneObject* near = world().CreateObject("Near");
  near->SetTag("Parallax");
  near->transform().SetPosition({1, 2, 0});
  engine::SceneObject* far = world().CreateObject("Far");
  far->SetTag("Parallax");
  far->transform().SetPosition({1, 2, 100});
  engine::SceneObject* half = world().CreateObject("Half");
  half->SetTag("Parallax");
  half->transform().SetPosition({0, 0, 50});
  // Init has to run again after the tagged objects are made, since the scroller was set up before
  // they existed.
  scroll->Init();
  // Destroyed after Init has collected it: the scroller must drop the dead entry, which leaves two
  // layers.
  world().DestroyNow(half);
  scroll->ChangeCameraPosition({4, 0, 0});
  Step(2);
  EXPECT_NEAR(near->transform().Position().x, 1, 1e-4);
  EXPECT_NEAR(near->transform().Position().y, 2, 1e-6);
  // At depth 100 the layer ends at the camera's own x of 4, not at 1 + 4; at depth 0 it stays at
  // 1.
  EXPECT_NEAR(far->transform().Position().x, 4, 1e-4);
  EXPECT_EQ(scroll->parallaxObjects.size(), 2u);
}

TEST_F(ScrollingObjectTest, TheDampedPanNearlyReachesItsEndAndStopsAfterASecond) {
  // The routine runs up to its first wait as soon as it is started, so the starting x is in place
  // before any Step.
  scroll->StartRoutine(scroll->PanCameraSmoothly(-5, 100, 0));
  EXPECT_EQ(scroll->camPosition.x, -5);
  Step(70);
  // The end lies past the right limit, so the pan heads there; a 0.3 s spring covers all but
  // about 1 % of the way in a second.
  float end = scroll->rightLimitSoft;
  EXPECT_NEAR(scroll->targetPosition.x, end, 0.01f * (end + 5));
  EXPECT_LT(scroll->targetPosition.x, end);
  float stopped = scroll->targetPosition.x;
  Step(10);
  EXPECT_EQ(scroll->targetPosition.x, stopped);
}

class NoScrollingObjectTest : public hub_test::HubTest {};

TEST_F(NoScrollingObjectTest, TheCameraStaysWhereTheScenePutIt) {
  engine::SceneObject* root = world().CreateObject("Hub");
  // The hub stays inactive while it is put together, so its listener is assigned before
  // activation.
  root->SetActive(false);
  root->AddComponent<engine::BoxCollider2D>()->SetSize({60, 20});
  engine::SceneObject* cam = world().CreateObject("Camera", root);
  cam->transform().SetLocalPosition({3, 1, -50});
  camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(5);
  engine::SceneObject* fixed = world().CreateObject("ScrollingObject", root);
  fixed->AddComponent<engine::BoxCollider2D>();
  auto* noScroll = fixed->AddComponent<Core::Entities::IONoScrollingObject>();
  hub = root->AddComponent<Core::Systems::InteractiveSystem>();
  hub->scrollingListner = noScroll;
  root->SetActive(true);
  noScroll->SetISystem(hub);
  ASSERT_EQ(hub->ScrollingListner(), noScroll);
  // The listener takes over x and y from the camera, but its z is 0 and not -50.
  EXPECT_EQ(noScroll->camPosition, (engine::Vec3{3, 1, 0}));

  Press(0, kCentre);
  Step();
  EXPECT_EQ(hub->iInputSystem()->GetPointerEventListener(0), nullptr);
  EXPECT_EQ(hub->SelectedIObject(), nullptr);
  // At 108 pixels a unit this is a drag of nearly 2.8 units sideways, enough to show if the
  // background scrolled.
  Move(0, {kCentre.x - 300, kCentre.y - 200});
  Step();
  Release(0, {kCentre.x - 300, kCentre.y - 200});
  Tap(kCentre, 1);
  Step(3);
  EXPECT_EQ(camera->transform().LocalPosition(), (engine::Vec3{3, 1, -50}));
}

}  // namespace
