/*
 * Drops probes on grounds, shelves, table tops, counters and restricted areas of a small test hub,
 * and checks where they end up. A test calls the surface's drop handler directly, or drives it by
 * finger input, then runs enough frames for the resulting move to finish before it reads the
 * position. Both outcomes matter: the handler's return value says whether the surface took the
 * object, and the position, parent and depth say what it did with it. The fixtures build on each
 * other, so the hub and main ground exist before a shelf is added.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "support/HubWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEGround.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"

namespace {

using Core::Entities::IEGround;
using Core::Entities::IEGroundSurface;
using Core::Entities::IEMainGround;
using hub_test::HubProbe;

// A hub 60 wide (x in [-30, 30]) whose camera looks down to y = -5, and a main ground 60 x 10
// around the origin: its bottom is -5, its depth 10, so an object's z is its bottom - 5.
class GroundTest : public hub_test::HubTest {
 protected:
  // The order matters: the hub must exist before the ground can take its limits from it.
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    ground = AddMainGround({0, 0, 0}, hub_test::GroundSize{60, 10, 10}, "MainGround");
    Step();  // moves step by the frame time, which is 0 before the first frame
  }

  // A 1 x 1 object bound to the hub.
  HubProbe* Object(engine::Vec3 position, engine::SceneObject* parent = nullptr) {
    HubProbe* probe = AddProbe("Probe", position, parent);
    // Binding comes after placing the probe, and the surfaces under test are then called by hand,
    // so a probe stays where it was put until a test drops it.
    probe->SetISystem(hub);
    return probe;
  }

  IEMainGround* ground = nullptr;
};

// The start depth is the ground's own z minus its depth, 0 - 10 = -10. From there z grows with
// height over the ground: y = -5 is the bottom and gives -10, y = 5 is the top and gives -10 + 10
// * (10 / 10) = 0.
TEST_F(GroundTest, MainGroundTakesItsLimitsFromTheHubBoxAndTheCamera) {
  EXPECT_EQ(ground->id, Core::ID::GROUND);
  EXPECT_FLOAT_EQ(ground->leftLimit, -30);
  EXPECT_FLOAT_EQ(ground->rightLimit, 30);
  EXPECT_FLOAT_EQ(ground->bottomLimit, -5);
  EXPECT_FLOAT_EQ(ground->startZ, -10);
  EXPECT_FLOAT_EQ(ground->GetZOrder(-5), -10);
  EXPECT_FLOAT_EQ(ground->GetZOrder(5), 0);
}

// One drop near the scene's edges. The start and expected positions are centres, so the edges of
// the 1 x 1 probe lie half a unit further out.
struct Correction {
  const char* name;
  engine::Vec3 start;
  float bottomLimit;  // as the camera gave it, or set for the case
  engine::Vec3 expected;
};
// Lets a failing case print its name rather than the bytes of the struct.
void PrintTo(const Correction& c, std::ostream* os) { *os << c.name; }

class MainGroundCorrection : public GroundTest, public testing::WithParamInterface<Correction> {};

TEST_P(MainGroundCorrection, KeepsTheObjectInsideTheScene) {
  const Correction& c = GetParam();
  // Replaces the limit taken from the camera after the ground is bound, so the handler has to read
  // it at the drop.
  ground->bottomLimit = c.bottomLimit;
  HubProbe* probe = Object(c.start);
  EXPECT_TRUE(ground->OnHandleInteractee(probe));
  // Corrections are moves over several frames; 40 frames let them finish.
  Step(40);
  engine::Vec3 p = probe->Position();
  EXPECT_FLOAT_EQ(p.x, c.expected.x);
  EXPECT_FLOAT_EQ(p.y, c.expected.y);
  EXPECT_NEAR(p.z, c.expected.z, 1e-5);
}

// Worked through for the second case: the centre at -30 puts the left edge at -30.5, half a unit
// past the limit, so x becomes -29.5. The bottom is -0.5, so z is -0.5 - 5 = -5.5. In the fourth
// case the old bottom is -5.3 - 0.5 = -5.8, which gives z = -10.8, although y is raised to -4.5 to
// put the bottom on the limit of -5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainGroundCorrection,
    testing::Values(
        // Depth only: the left edge lies exactly on the scene's edge.
        Correction{"AtTheLeftEdgeOnlyTheDepthChanges", {-29.5f, 0, 3}, -5, {-29.5f, 0, -5.5f}},
        Correction{"HalfAUnitPastTheLeftMovesRightKeepingY", {-30, 0, 3}, -5, {-29.5f, 0, -5.5f}},
        Correction{"PastTheRightMovesLeft", {31, 2, 3}, -5, {29.5f, 2, -3.5f}},
        // Below the ground too: no depth step first, the move's depth comes from the old bottom.
        Correction{"BelowAndPastTheRightIsOneMove", {30.2f, -5.3f, 3}, -5, {29.5f, -4.5f, -10.8f}},
        Correction{"ACorrectedYOfZeroStaysZero", {31, -1, 3}, -0.5f, {29.5f, 0, -6.5f}}),
    [](const testing::TestParamInfo<Correction>& info) { return info.param.name; });

// The depth step's move goes through the clamp under the scene's top: the limits are then kept from
// where the clamp left the object, not from where it was dropped.
TEST_F(GroundTest, AnObjectTheDepthStepClampsUnderTheTopIsKeptInsideFromThere) {
  HubProbe* probe = Object({31, 50, 3});
  EXPECT_TRUE(ground->OnHandleInteractee(probe));
  // The clamp's result is read from the probe, since the top comes from the scene and is not a
  // fixed number here.
  const float top = probe->sceneTopAfterBanner;
  ASSERT_LT(top, 50) << "the depth step clamped the object under the top";
  Step(40);
  engine::Vec3 p = probe->Position();
  EXPECT_FLOAT_EQ(p.x, 29.5f);
  EXPECT_FLOAT_EQ(p.y, top);
  // The depth belongs to the bottom of the clamped object, half a unit under its centre at the top
  // limit.
  EXPECT_NEAR(p.z, ground->GetZOrder(top - 0.5f), 1e-5);
}

// Goes through the whole input path, press, drag and release, where the other tests call the
// handler themselves.
TEST_F(GroundTest, AToyDraggedPastTheSceneEdgeByAFingerComesBackInside) {
  ground->leftLimit = -3;  // the edge inside the camera's view, so the finger can reach past it
  engine::SceneObject* object = world().CreateObject("Toy", &hub->Owner());
  object->AddComponent<engine::BoxCollider2D>();
  auto* toy = object->AddComponent<Core::Entities::IOSimple>();  // follows the finger, unlike a probe
  toy->SetISystem(hub);
  // World to screen: 108 pixels for each unit, with the world's origin at pixel (960, 540). Thus x
  // = -5 is pixel 420, still on the screen.
  auto screen = [](engine::Vec2 w) { return engine::Vec2{960 + w.x * 108, 540 + w.y * 108}; };
  Press(0, screen({0, 0}));
  Step();
  ASSERT_TRUE(toy->IsSelected());
  // Drags in steps of one unit with frames in between, because the toy follows the finger with a
  // lag.
  for (float x = -1; x >= -5; x -= 1) {
    Move(0, screen({x, 0}));
    Step(5);
  }
  Step(30);
  // While the finger holds it the toy may leave the scene; the limit is applied on release.
  EXPECT_LT(toy->Left(), -3);
  Release(0, screen({-5, 0}));
  Step(60);
  EXPECT_FALSE(toy->IsSelected());
  // The left edge, not the centre, ends on the limit.
  EXPECT_FLOAT_EQ(toy->Left(), -3);
  EXPECT_NEAR(toy->Position().z, ground->GetZOrder(toy->Bottom()), 1e-4);
}

TEST_F(GroundTest, GroundRefusesAnObjectBelowItButTheMainGroundStillTakesIt) {
  engine::SceneObject* object = world().CreateObject("Ground", &hub->Owner());
  object->transform().SetPosition({0, 3, 0});
  object->AddComponent<engine::BoxCollider2D>();
  auto* plain = object->AddComponent<IEGround>();
  // The sizes are set before binding, which derives the start depth from them.
  plain->width = 10;
  plain->height = 4;
  plain->depth = 4;
  plain->SetISystem(hub);  // bottom 1, startZ -4

  HubProbe* low = Object({0, 0, 7});
  // The probe's bottom is -0.5, under this ground's bottom of 1, so it is refused and its z stays
  // untouched.
  EXPECT_FALSE(plain->OnHandleInteractee(low));
  EXPECT_FLOAT_EQ(low->Position().z, 7);
  HubProbe* high = Object({2, 3.5f, 7});
  EXPECT_TRUE(plain->OnHandleInteractee(high));
  // The bottom at 3 is 2 above the ground's bottom, half of its height of 4, so z = -4 + 4 * 0.5 =
  // -2.
  EXPECT_EQ(high->Position(), (engine::Vec3{2, 3.5f, -4 + 4 * (2.0f / 4)}));
  EXPECT_TRUE(ground->OnHandleInteractee(low));
}

// With a depth of 0, binding takes the collider's height of 7 as the depth, and the start depth is
// 2 - 7 = -5. The height read afterwards is already 50, so taking the depth after the resize would
// give another value.
TEST_F(GroundTest, AGroundWithoutDepthTakesTheColliderHeightBeforeTheResize) {
  engine::SceneObject* object = world().CreateObject("Flat", &hub->Owner());
  object->transform().SetPosition({0, 0, 2});
  object->AddComponent<engine::BoxCollider2D>()->SetSize({4, 7});
  auto* flat = object->AddComponent<IEGround>();
  flat->depth = 0;
  flat->SetISystem(hub);
  EXPECT_FLOAT_EQ(flat->depth, 7);
  EXPECT_FLOAT_EQ(flat->startZ, -5);
  EXPECT_FLOAT_EQ(flat->Height(), 50);
}

TEST_F(GroundTest, AFallingObjectLandsOnTheGroundAtTheDepthOfThePoint) {
  HubProbe* probe = Object({4, 4, 0});
  // The second argument is the point to land on: its y is where the lower edge goes, and the depth
  // follows from that edge.
  EXPECT_TRUE(ground->OnHandleInteracteeFromTop(probe, {4, 1}));
  Step(80);
  // Lower edge on y = 1: centre 1.5, z = -10 + 10 * ((1.5 + 5) / 10).
  EXPECT_EQ(probe->Position(), (engine::Vec3{4, 1.5f, -3.5f}));
}

// A shelf 10 x 2 at the origin (top 1) that puts objects on its top at local depth -1.
class SurfaceTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    engine::SceneObject* object = world().CreateObject("Shelf", &hub->Owner());
    object->transform().SetPosition({0, 0, 1});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
    shelf = object->AddComponent<IEGroundSurface>();
    // Set before binding, like the sizes of the other grounds.
    shelf->localZ = -1;
    shelf->SetISystem(hub);
  }
  IEGroundSurface* shelf = nullptr;
};

// The third drop moves the middle object back by 0.0001 and the oldest by 0.0002. Together with
// the 0.0001 from the second drop the oldest stands at 0.0003, so the steps grow with age and no
// two objects share a depth.
TEST_F(SurfaceTest, TheNewestChildStandsInFrontAndEachDropPushesTheOlderOnesBack) {
  EXPECT_EQ(shelf->id, Core::ID::GROUNDSURFACE);
  HubProbe* oldest = Object({-2, 3, 0});
  HubProbe* middle = Object({0, 3, 0});
  HubProbe* newest = Object({2, 3, 0});
  for (HubProbe* probe : {oldest, middle, newest}) {
    EXPECT_TRUE(shelf->OnHandleInteractee(probe));
    // Lets each object land before the next drop; the test after this one covers drops that
    // overlap.
    Step(60);
  }
  for (HubProbe* probe : {oldest, middle, newest}) {
    EXPECT_EQ(probe->transform().Parent(), &shelf->transform());
    EXPECT_FLOAT_EQ(probe->Bottom(), 1);
  }
  // World z of local -1 on a shelf at z 1 is 0.
  EXPECT_NEAR(newest->Position().z, 0, 1e-6);
  EXPECT_NEAR(middle->Position().z, 0.0001, 1e-6);
  EXPECT_NEAR(oldest->Position().z, 0.0003, 1e-6);
  EXPECT_GT(oldest->Position().z, middle->Position().z);
}

// A drop while an older object is still landing steps the older one back all the same: its move
// leaves the depth alone once it has set it.
TEST_F(SurfaceTest, AnObjectStillLandingKeepsItsStepBehindTheNewestOne) {
  HubProbe* older = Object({-2, 3, 0});
  HubProbe* newer = Object({2, 3, 0});
  ASSERT_TRUE(shelf->OnHandleInteractee(older));
  // Three frames are too few to land, so the next drop meets a move still running.
  Step(3);
  ASSERT_TRUE(older->MoveRoutine()) << "still landing";
  ASSERT_TRUE(shelf->OnHandleInteractee(newer));
  Step(60);
  EXPECT_FLOAT_EQ(older->Bottom(), 1);
  EXPECT_NEAR(newer->Position().z, 0, 1e-6);
  EXPECT_NEAR(older->Position().z, 0.0001, 1e-6);
}

// The shelf reaches from -1 to 1. The first probe's bottom at -2.5 is under it, so the drop is
// refused and the parent stays the hub. The second one's bottom at -0.5 lies within the shelf, so
// it is taken and raised until its bottom is at 1.
TEST_F(SurfaceTest, AnObjectBelowTheShelfIsRefusedAndOneInsideSlidesUp) {
  HubProbe* below = Object({0, -2, 0});
  EXPECT_FALSE(shelf->OnHandleInteractee(below));
  EXPECT_EQ(below->transform().Parent(), &hub->transform());

  HubProbe* inside = Object({0, 0, 0});
  EXPECT_TRUE(shelf->OnHandleInteractee(inside));
  Step(40);
  EXPECT_FLOAT_EQ(inside->Bottom(), 1);
  EXPECT_EQ(inside->groundHits, 0);  // the slide from inside plays no landing sound
}

TEST_F(SurfaceTest, TheRecordListsTheObjectsOnTheShelfButNoCharacters) {
  HubProbe* prop = Object({0, 3, 0});
  prop->SetGUID("prop-guid");
  HubProbe* character = Object({1, 3, 0});
  character->SetGUID("character-guid");
  character->probeId = Core::ID::CHARACTER;
  character->id = Core::ID::CHARACTER;
  HubProbe* handPlaced = Object({-1, 3, 0});
  // The character is dropped between the other two, so the record must skip it and still keep
  // their order.
  for (HubProbe* probe : {prop, character, handPlaced}) shelf->OnHandleInteractee(probe);
  Step(60);

  nlohmann::json record = shelf->ToJSON(nullptr);
  EXPECT_EQ(record["name"], "Shelf");
  ASSERT_EQ(record["children"].size(), 2u);  // the hand-placed object has a record under a surface
  EXPECT_EQ(record["children"][0]["guid"], "prop-guid");
  EXPECT_EQ(record["children"][1]["guid"], "");
}

TEST_F(SurfaceTest, ReadingARecordSurvivesBadInputAndLogsMissingTemplates) {
  shelf->FromJSON(nullptr);
  shelf->FromJSON(nlohmann::json{{"name", "Shelf"}, {"children", 3}});
  // The list holds one entry whose guid has no template and one that is not an object at all. The
  // first is logged, and neither leaves a child on the shelf.
  shelf->FromJSON(nlohmann::json{{"name", "Shelf"}, {"children", {{{"guid", "nowhere"}}, 5}}});
  EXPECT_TRUE(LogHas("nowhere Not Found"));
  EXPECT_EQ(shelf->Owner().Children().size(), 0u);
}

}  // namespace

namespace {

// Starts without the hub of the other fixtures, since its test builds one lacking the parts that
// limits come from.
class BareHubGroundTest : public hub_test::HubTest {};

TEST_F(BareHubGroundTest, AMainGroundOfAHubWithoutCameraOrBoxLeavesObjectsWhereTheyAre) {
  hub = hub_test::MakeHubObject(world(), {.box = false, .camera = false, .name = "BareHub"});
  auto* ground = AddEntity<IEMainGround>("MainGround", {0, 0, 0});
  ground->SetISystem(hub);
  EXPECT_TRUE(LogHas("MainGround: the hub has no box collider"));
  Step();
  HubProbe* probe = AddProbe("Far", {500, -300, 0});
  probe->SetISystem(hub);
  // The ground still takes the object, but with no limits to hold it to, x and y must stay where
  // they are even far outside a normal scene.
  EXPECT_TRUE(ground->OnHandleInteractee(probe));
  Step(30);
  EXPECT_FLOAT_EQ(probe->Position().x, 500);
  EXPECT_FLOAT_EQ(probe->Position().y, -300);
}

}  // namespace

#include "game/core/entities/IECounterStandingSurface.h"
#include "game/core/entities/IETableTop.h"
#include "game/core/entities/Restrictedarea_CC.h"

namespace {

using Core::Entities::IECounterStandingSurface;
using Core::Entities::IETableTop;
using Core::Entities::Restrictedarea_CC;

// A 10 x 2 entity of type T at the origin, bound to the hub.
template <class T>
T* Furniture(engine::World& world, Core::Systems::InteractiveSystem* hub) {
  engine::SceneObject* object = world.CreateObject("Furniture", &hub->Owner());
  object->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
  T* entity = object->AddComponent<T>();
  // The sizes are set only for types derived from IEGround; the branch is discarded for others, so
  // they need no such fields. A depth of 2 at z = 0 gives a start depth of -2.
  if constexpr (std::is_base_of_v<IEGround, T>) {
    entity->width = 10;
    entity->height = 2;
    entity->depth = 2;
  }
  entity->SetISystem(hub);
  return entity;
}

TEST_F(GroundTest, ATableTopKeepsPropsButNoChairsCharactersOrAnimals) {
  auto* table = Furniture<IETableTop>(world(), hub);
  EXPECT_EQ(table->id, Core::ID::GROUND);
  for (int refused : {Core::ID::CHAIR, Core::ID::CHARACTER, Core::ID::FOUR_LEGGED}) {
    // The height is the one at which the cup is accepted below, so the refusal comes from the id
    // and not from the position.
    HubProbe* probe = Object({0, 0.5f, 0});
    probe->id = refused;
    EXPECT_FALSE(table->OnHandleInteractee(probe)) << refused;
  }
  HubProbe* cup = Object({2, 0.5f, 0});
  cup->SetGUID("cup");
  EXPECT_TRUE(table->OnHandleInteractee(cup));
  EXPECT_EQ(cup->Parent(), table);
  // The cup's bottom is 0, one unit above the table's bottom of -1, so it lies half way: z = -2 +
  // 2 * 0.5 = -1.
  EXPECT_EQ(cup->Position(), (engine::Vec3{2, 0.5f, -2 + 2 * (1.0f / 2)}));
  HubProbe* below = Object({0, -3, 0});
  EXPECT_FALSE(table->OnHandleInteractee(below));

  HubProbe* sitter = Object({-2, 0.5f, 0});
  sitter->SetGUID("sitter");
  // Parenting directly goes round the drop handler, which would refuse a character. This is how
  // one gets under the table to be recorded.
  sitter->SetParent(table);
  sitter->id = Core::ID::CHARACTER;
  nlohmann::json record = table->ToJSON(nullptr);
  EXPECT_EQ(record["children"].size(), 2u);  // the character is written too
  EXPECT_TRUE(LogHas("Furniture ToJSON()"));
}

TEST_F(GroundTest, ACounterLinesUpItsGuestsAndTellsWhenTheyArriveAndLeave) {
  auto* counter = Furniture<IECounterStandingSurface>(world(), hub);
  counter->scaleFactor = 0.5f;
  EXPECT_EQ(counter->id, Core::ID::COUNTER_SURFACE);
  std::vector<Core::Entities::IObject*> arrived, left;
  counter->OnCharacterAttached.Add([&](Core::Entities::IObject* o) { arrived.push_back(o); });
  counter->OnCharacterRemoved.Add([&](Core::Entities::IObject* o) { left.push_back(o); });
  HubProbe* guest = Object({3, 4, 0});
  EXPECT_TRUE(counter->OnHandleInteractee(guest));
  // The scale changes within the drop call, while the arrival is announced only once the guest has
  // landed.
  EXPECT_EQ(guest->LocalScale(), (engine::Vec3{0.5f, 0.5f, 1}));
  EXPECT_TRUE(arrived.empty());
  Step(60);
  ASSERT_EQ(arrived.size(), 1u);
  EXPECT_EQ(arrived[0], guest);
  // Guests line up on the counter's own x, wherever they were dropped; local z only has to lie
  // within a narrow band.
  EXPECT_FLOAT_EQ(guest->LocalPosition().x, counter->xPos);
  EXPECT_GE(guest->LocalPosition().z, -0.01f);
  EXPECT_LE(guest->LocalPosition().z, 0.1f);
  guest->SetParent(nullptr);
  // Leaving is announced within the SetParent call, but the old scale comes back over the
  // following frames.
  ASSERT_EQ(left.size(), 1u);
  Step(60);
  EXPECT_EQ(guest->LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(GroundTest, ARestrictedAreaOnTheRightPutsTheObjectOutsideItsLeftEdge) {
  auto* area = Furniture<Restrictedarea_CC>(world(), hub);
  // Set after binding, so the side has to be read when an object is dropped.
  area->side = Restrictedarea_CC::Side::RIGHT;
  EXPECT_EQ(area->id, Core::ID::BOUNDARIES);
  HubProbe* probe = Object({1, 0, 2});
  EXPECT_TRUE(area->OnHandleInteractee(probe));
  Step(30);
  // The probe is pushed out over the left edge: with that edge at -5, its centre goes to -5.5. Its
  // centre also takes the area's bottom as y, and its depth is kept.
  EXPECT_FLOAT_EQ(probe->Right(), area->Left());
  EXPECT_FLOAT_EQ(probe->Position().y, area->Bottom());
  EXPECT_FLOAT_EQ(probe->Position().z, 2);
}

}  // namespace
