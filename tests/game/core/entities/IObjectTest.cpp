/*
 * Follows objects through their life under the finger and after it: who owns the pointer, how a
 * drag, a drop and the height limits move them, what gets recorded, and how a thrown prop returns.
 * Touch tests send screen input and step frames so that the hub picks the object and passes the
 * pointer on. The other tests call the object directly and step only where a move or a wait takes
 * time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "support/HubWorld.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"

namespace {

using Core::Entities::IObject;

class IObjectTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    probe = AddProbe("Cup", {0, 0, 0});
    probe->SetISystem(hub);
  }
  // World to screen, with 108 pixels for each unit and the world's origin at pixel (960, 540): (3,
  // 3) becomes (1284, 864).
  static engine::Vec2 ToScreen(engine::Vec2 world) { return {960 + world.x * 108, 540 + world.y * 108}; }

  hub_test::HubProbe* probe = nullptr;
};

TEST_F(IObjectTest, ASecondFingerOnAnOwnedObjectIsRefusedAndIgnored) {
  Press(0, ToScreen({0, 0}));
  Step();
  ASSERT_EQ(probe->draggingPointerId, 0);
  // Once picked, the object is held at the drag depth rather than at its own.
  EXPECT_FLOAT_EQ(probe->Position().z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);

  // Refusal shows as a null result. The second finger is tried both by direct calls and as real
  // input, since either way could take the object over.
  EXPECT_EQ(probe->OnPointerDown({0, 0}, 1), nullptr);
  Press(1, ToScreen({0.2f, 0}));
  Step();
  Move(1, ToScreen({3, 3}));
  Step();
  EXPECT_EQ(probe->OnPointerDrag({3, 3}, 1), nullptr);
  EXPECT_EQ(probe->OnPointerUp({3, 3}, 1), nullptr);
  Release(1, ToScreen({3, 3}));
  Step();
  EXPECT_EQ(probe->draggingPointerId, 0);
  EXPECT_EQ(probe->releases, 0);
  // The first finger has not moved, so any shift in x would come from the second one.
  EXPECT_NEAR(probe->Position().x, 0, 1e-4);

  Release(0, ToScreen({0, 0}));
  Step();
  EXPECT_FALSE(probe->IsSelected());
  EXPECT_EQ(probe->releases, 1);
}

TEST_F(IObjectTest, TheObjectFollowsTheFingerAndRisesAboveIt) {
  engine::SceneObject* o = world().CreateObject("Ball", &hub->Owner());
  o->transform().SetPosition({-4, 0, 0});
  o->AddComponent<engine::BoxCollider2D>();
  auto* ball = o->AddComponent<Core::Entities::IOSimple>();
  ball->SetISystem(hub);
  Press(0, ToScreen({-4, 0}));
  Step();
  Move(0, ToScreen({-1, 0}));
  Step();
  EXPECT_GT(ball->Position().x, -4);
  EXPECT_LT(ball->Position().x, -1.5f);  // a smoothed lag, not a jump
  Step(60);
  // The lift raised the grab offset by 1.5 along the way.
  EXPECT_NEAR(ball->offset.y, 1.5f, 1e-4);
  // Following is smoothed and only nears the finger, hence the wide tolerance.
  EXPECT_NEAR(ball->Position().x, -1, 0.05);
  EXPECT_NEAR(ball->Position().y, 1.5f, 0.05);
  Release(0, ToScreen({-1, 0}));
  Step();
  EXPECT_FALSE(ball->IsSelected());
}

TEST_F(IObjectTest, AStaticObjectOwnsThePointerButNeverMovesOrDrops) {
  probe->SetIsStatic(true);
  Press(0, ToScreen({0, 0}));
  Step();
  EXPECT_TRUE(probe->IsSelected());
  Move(0, ToScreen({4, 0}));
  Step(10);
  // The depth is compared too: a static object is not even raised to the drag depth.
  EXPECT_EQ(probe->Position(), (engine::Vec3{0, 0, 0}));
  Release(0, ToScreen({4, 0}));
  Step();
  EXPECT_FALSE(probe->IsSelected());
  // The pointer is given up without counting as a release, so no drop follows.
  EXPECT_EQ(probe->releases, 0);
}

struct DropToCase {
  float below;  // how far under the object the target lies
  bool falls;
};
void PrintTo(const DropToCase& c, std::ostream* os) { *os << "below " << c.below << (c.falls ? ", falls" : ", moves"); }

// A number as part of a test name: "2_01" for 2.01, "Minus50" for -50.
std::string NamePart(float value) {
  // Test names may hold only letters, digits and underscores, so the sign becomes a word and the
  // point an underscore.
  std::ostringstream text;
  text << std::fabs(value);
  std::string part = (value < 0 ? "Minus" : "") + text.str();
  for (char& ch : part)
    if (ch == '.') ch = '_';
  return part;
}

class DropToTest : public IObjectTest, public ::testing::WithParamInterface<DropToCase> {};

TEST_P(DropToTest, MoreThanTwoUnitsDownTheObjectFallsWithOneBounceAndOneSound) {
  const DropToCase c = GetParam();
  Step();  // a move without a description steps by the frame time, known from the first frame on
  // The 1 x 1 object at y 0 has its bottom at -0.5.
  probe->DropTo(-0.5f - c.below, 3);
  EXPECT_FLOAT_EQ(probe->Position().z, 3);
  // DropTo takes the height for the bottom, while positions are centres. Half a unit lies between
  // them, so a target 6 below ends with the centre at -6.
  float target = -c.below;
  std::vector<float> ys;
  // The frame limit ends the loop if the move never finishes, so the checks below fail instead of
  // the test hanging.
  for (int frames = 0; frames < 200 && probe->MoveRoutine(); ++frames) {
    Step();
    ys.push_back(probe->Position().y);
  }
  EXPECT_NEAR(probe->Position().y, target, 1e-4);
  EXPECT_EQ(probe->groundHits, c.falls ? 1 : 0);
  if (c.falls) {
    ASSERT_EQ(ys.size(), 25u);  // 26 frames counting the one it started in
    EXPECT_NEAR(ys[18], target + 1, 0.01);  // v = 0.76: bounced back up by about one unit
  }
}

// The middle cases sit on either side of the threshold: exactly 2 units is still a plain move,
// 2.01 is a fall.
INSTANTIATE_TEST_SUITE_P(Threshold, DropToTest,
                         ::testing::Values(DropToCase{1, false}, DropToCase{2, false}, DropToCase{2.01f, true},
                                           DropToCase{6, true}),
                         [](const ::testing::TestParamInfo<DropToCase>& info) {
                           return "Below" + NamePart(info.param.below);
                         });

struct ClampCase {
  const char* scene;
  float scrollTop;  // top edge of the hub's scroll object
  float y;
  float expected;
};
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.scene << ", top " << c.scrollTop << ", y " << c.y << " -> " << c.expected;
}

// The limits depend on the active scene's name: Town holds y between -20 and the top, while
// HomeScreen and HospitalSceneSelect leave it as given.
class ClampTest : public IObjectTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, TheYStaysBetweenTheFloorAndTheTopUnderTheBanner) {
  const ClampCase c = GetParam();
  engine::Scene& scene = world().CreateScene(c.scene);
  world().SetActiveScene(&scene);
  engine::SceneObject* scroll = world().CreateObject("Scroll", &hub->Owner());
  scroll->AddComponent<engine::BoxCollider2D>()->SetSize({60, 2});
  // The box is 2 high, so its centre lies one unit under the wanted top edge.
  scroll->transform().SetPosition({0, c.scrollTop - 1, 100});
  hub->scrollingListner = scroll->AddComponent<Core::Entities::IOScrollingObject>();

  // The clamp acts within the call, so no frame is needed before the check.
  probe->SetPosition({0, c.y, 0});
  EXPECT_FLOAT_EQ(probe->Position().y, c.expected);
}

// The 1 x 1 object may rise until its centre is half a unit above the scroll object's top.
INSTANTIATE_TEST_SUITE_P(Scenes, ClampTest,
                         ::testing::Values(ClampCase{"Town", 5, 3, 3}, ClampCase{"Town", 5, 50, 5.5f},
                                           ClampCase{"Town", 5, -50, -20},
                                           // A top under the floor: the floor wins, no inverted range.
                                           ClampCase{"Town", -40, 3, -20}, ClampCase{"Town", -40, -60, -20},
                                           ClampCase{"HomeScreen", 5, -50, -50},
                                           ClampCase{"HospitalSceneSelect", 5, 50, 50}),
                         [](const ::testing::TestParamInfo<ClampCase>& info) {
                           const ClampCase& c = info.param;
                           // Names must differ within a suite, and the scene alone repeats, so
                           // both numbers join it, as in Town_TopMinus40_Y3.
                           return std::string(c.scene) + "_Top" + NamePart(c.scrollTop) + "_Y" + NamePart(c.y);
                         });

TEST_F(IObjectTest, ARecordIsGivenOnlyWithATemplateOrOffTheHub) {
  nlohmann::json none = probe->ToJSON(nullptr);
  // Directly under the hub and without a guid, the probe gives a null record.
  EXPECT_TRUE(none.is_null());
  engine::SceneObject* shelf = world().CreateObject("Shelf", &hub->Owner());
  // Sets the parent on the transform itself, leaving out the entity's own parent handling; the
  // record depends on where the object hangs.
  probe->transform().SetParent(&shelf->transform(), true);
  probe->transform().SetPosition({1.25f, -2, 3});
  nlohmann::json record = probe->ToJSON(nullptr);
  EXPECT_EQ(record["guid"], "");
  // Coordinates are written as text, without trailing zeros.
  EXPECT_EQ(record["pos_x"], "1.25");
  EXPECT_EQ(record["pos_y"], "-2");
  EXPECT_EQ(record["pos_z"], "3");
  EXPECT_EQ(record["rot"].size(), 4u);
}

class IOSimpleTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    ground = AddMainGround({0, -8, 10});
    // The position it is created at is the one it later returns to.
    ball = AddEntity<Core::Entities::IOSimple>("Ball", {2, 1, 0});
    ball->SetISystem(hub);
  }
  Core::Entities::IEMainGround* ground = nullptr;
  Core::Entities::IOSimple* ball = nullptr;
};

TEST_F(IOSimpleTest, ARespawnablePropComesBackToItsStartFiveSecondsAfterBeingThrownAway) {
  ball->SetPosition({-3, 2, -45});
  EXPECT_TRUE(ball->OnDump());
  EXPECT_NEAR(ball->Position().y, 2 - 100, 1e-4);  // out of sight, not held at the floor
  // Two frames short of five seconds the ball must still be away; four more take it past that
  // time.
  Step(60 * 5 - 2);
  EXPECT_NEAR(ball->Position().y, -98, 1e-4);
  Step(4);
  EXPECT_EQ(ball->Position().x, 2);
  EXPECT_EQ(ball->Position().y, 1);
  EXPECT_FLOAT_EQ(ball->Position().z, ground->GetZOrder(ball->Bottom()));  // dropped on the ground
}

TEST_F(IOSimpleTest, AWornItemStaysAndANonRespawnablePropIsDestroyed) {
  // The same object is used twice, so only the id decides between staying and being thrown away.
  ball->id = Core::ID::HEAD_WEAR;
  EXPECT_FALSE(ball->OnDump());
  ball->id = Core::ID::SIMPLE;
  ball->respawnable = false;
  // The reference turns false once the object is destroyed, where the raw pointer could not be
  // asked. The frame before the check gives the destruction time to take effect.
  engine::Ref<Core::Entities::IOSimple> ref(ball);
  EXPECT_TRUE(ball->OnDump());
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(IOSimpleTest, ItsFilterHoldsTwentyFourDistinctPlaces) {
  EXPECT_EQ(ball->id, Core::ID::SIMPLE);
  for (int place : {41, 107, 4, 5, 7, 101, 26, 28, 9, 22, 3006, 3012, 46, 47, 100, 4147, 4153, 104, 36, 111, 4132,
                    5044, 5045, 25})
    EXPECT_TRUE(ball->onReleaseFilter.IsMatch(place)) << place;
  // The ball's own id is not among the places it can be released on.
  EXPECT_FALSE(ball->onReleaseFilter.IsMatch(Core::ID::SIMPLE));
}

}  // namespace
