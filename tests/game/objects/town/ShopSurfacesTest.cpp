/*
 * Checks how shop objects take, place, carry and hand out other objects: shelves, scanner, scale,
 * conveyor belt, toilet, ticket machine and bottle dispenser. Most tests build the object on a
 * hub, pass something to OnHandleInteractee or tap it, step enough frames for it to settle, and
 * then read its position, parent, collider and log. An object that is taken usually becomes a
 * child of its holder, and detaching it with SetParent(nullptr) is how a test lifts it off again.
 * Several tests also send a holder through ToJSON and FromJSON and check that its contents come
 * back.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/QuadMesh.h"
#include "engine/ui/Text.h"
#include "game/bases/common/IOSimpleTap.h"
#include "game/bases/town/BottleGenerator.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/town/IEMovingConveyorBelt.h"
#include "game/objects/town/IEScanner.h"
#include "game/objects/town/IEShelf.h"
#include "game/objects/town/IEWeighMachine.h"
#include "game/objects/town/IOConveyorBelt.h"
#include "game/objects/town/IOFood.h"
#include "game/objects/town/IOSmallTable.h"
#include "game/objects/town/SpaceToilet.h"
#include "game/objects/town/TicketMachine.h"
#include "support/HubWorld.h"

namespace {

using namespace Core::Entities;
using hub_test::HubProbe;

// A hub whose resolver knows the hub bundle (its 1 x 1 prop "hub-prop"), with a main ground whose
// lower edge is y -5, so an object's depth there is its bottom - 5.
class ShopTest : public hub_test::HubWithAssetsTest {
 protected:
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    AddMainGround({0, 0, 0}, hub_test::GroundSize{60, 10, 10});
    Step();  // moves step by the frame time, which is 0 before the first frame
  }

  // Leaves SetISystem to the caller, so that fields such as placementRange or w can be filled in
  // first. T must be an entity that comes with a box collider, because the size is set on it
  // without a check.
  template <class T>
  T* Surface(engine::Vec3 position, engine::Vec2 size) {
    T* made = AddEntity<T>(std::string("Surface"), position);
    made->Owner().template GetComponent<engine::BoxCollider2D>()->SetSize(size);
    return made;
  }
  // The probe is ready to drop: it has its size and the hub. Its groundHits and releases counters
  // let a test see how it landed and whether it was let go again.
  HubProbe* Box(engine::Vec3 position, engine::Vec2 size = {1, 1}) {
    HubProbe* probe = AddProbe("Box", position);
    probe->Owner().GetComponent<engine::BoxCollider2D>()->SetSize(size);
    probe->SetISystem(hub);
    return probe;
  }
  // The label becomes a child of the given object, so it counts among that object's children.
  engine::Text* Display(engine::SceneObject& parent) {
    return world().CreateObject("Display", &parent)->AddComponent<engine::Text>();
  }
  // The caller owns the result and must hold on to it, since the animators are given only a raw
  // pointer.
  std::unique_ptr<engine::AnimatorController> Controller(const char* json) {
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->Read(nlohmann::json::parse(json), world(), "test controller");
    return controller;
  }
};

// --- Shelves -----------------------------------------------------------------------------------------

TEST_F(ShopTest, EachObjectPutOnAShelfStandsAStepNearer) {
  // All three boxes are let go at the same spot. The nth ends at z -0.01 * n, so later ones are
  // drawn in front of earlier ones instead of sharing a depth.
  auto* shelf = Surface<IEShelf>({0, 0, 0}, {6, 0.4f});
  shelf->SetISystem(hub);
  for (float expected : {-0.01f, -0.02f, -0.03f}) {
    HubProbe* box = Box({0, 0.5f, -1});
    ASSERT_TRUE(shelf->OnHandleInteractee(box));
    Step(60);
    EXPECT_NEAR(box->LocalPosition().z, expected, 1e-6);
    EXPECT_NEAR(box->Bottom(), shelf->transform().Position().y + shelf->localY, 1e-3) << "its lower edge rests at localY";
  }
}

TEST_F(ShopTest, AShelfLinesObjectsUpWithinItsRangeAndLetsThoseAboveItFall) {
  struct Case {
    const char* name;
    float x, y;            // where the box is let go
    float range;           // placementRange
    float expectedX;       // where it comes to rest
    bool falls;            // lands with the ground-hit bounce
  };
  // The shelf is 6 wide, so its half width of 3 times the range limits x: 3 at range 1, and 1.5 at
  // range 0.5. The last box has its bottom at 0.35 - 0.5 = -0.15, already below the shelf's top at
  // 0.2, so it settles without a bounce.
  for (const Case& c : {Case{"inside, above its top", 1, 1, 1, 1, true},
                        Case{"far past the right end", 20, 1, 1, 3, true},
                        Case{"far past the left end on a half range", -20, 1, 0.5f, -1.5f, true},
                        Case{"low, overlapping the shelf", 0.5f, 0.35f, 1, 0.5f, false}}) {
    SCOPED_TRACE(c.name);
    auto* shelf = Surface<IEShelf>({0, 0, 0}, {6, 0.4f});
    shelf->placementRange = c.range;
    shelf->SetISystem(hub);
    HubProbe* box = Box({c.x, c.y, -1});
    ASSERT_TRUE(shelf->OnHandleInteractee(box));
    Step(90);
    EXPECT_NEAR(box->LocalPosition().x, c.expectedX, 1e-4);
    EXPECT_EQ(box->groundHits > 0, c.falls);
    // Removed at once, because the next case builds its shelf in the same place.
    world().DestroyNow(&shelf->Owner());
  }
}

TEST_F(ShopTest, AShelfRefusesWhatIsBelowItButTheScannerAndTheScaleTakeIt) {
  // The three surfaces stand 10 units apart, so each box is near only the one it is offered to.
  // Every box reaches from -2.5 to -1.5, wholly below the surfaces' lower edge at -0.2.
  auto* shelf = Surface<IEShelf>({0, 0, 0}, {4, 0.4f});
  auto* scanner = Surface<IEScanner>({10, 0, 0}, {4, 0.4f});
  auto* scale = Surface<IEWeighMachine>({-10, 0, 0}, {4, 0.4f});
  auto controller = Controller(R"({"layers": [{"name": "Base", "states": [
      {"name": "idle", "length": 1}, {"name": "anim0", "length": 1}]}]})");
  engine::SceneObject* beam = world().CreateObject("Beam", &scanner->Owner());
  beam->AddComponent<engine::Animator>()->SetController(controller.get());
  scanner->scanningAnim = beam;
  // The list type is spelled out because the three pointers have different types, from which a
  // plain braced list could not deduce a common one.
  for (IEntity* e : std::initializer_list<IEntity*>{shelf, scanner, scale}) e->SetISystem(hub);
  EXPECT_FALSE(shelf->OnHandleInteractee(Box({0, -2, -1})));
  EXPECT_TRUE(scanner->OnHandleInteractee(Box({10, -2, -1})));
  // Taking an object also starts the scanning animation, in the same call.
  EXPECT_EQ(beam->GetComponent<engine::Animator>()->GetCurrentStateInfo(0).name, "anim0");
  EXPECT_TRUE(scale->OnHandleInteractee(Box({-10, -2, -1})));
}

// --- The scale ---------------------------------------------------------------------------------------

TEST_F(ShopTest, TheScaleReadsATenthOfItsTotalThroughDropsAndLeaves) {
  struct Case {
    int start;
    const char* atStart;
    const char* afterOne;
    const char* afterTwo;
    const char* afterOneLeaves;
  };
  // The readings fit 20 added for each object and a division by ten that drops the remainder.
  // Starting at 7, the totals 7, 27 and 47 show as 0.00, 2.00 and 4.00.
  for (const Case& c : {Case{0, "0.00", "2.00", "4.00", "2.00"}, Case{20, "2.00", "4.00", "6.00", "4.00"},
                        Case{7, "0.00", "2.00", "4.00", "2.00"}}) {
    SCOPED_TRACE(testing::Message() << "starting at " << c.start);
    auto* scale = Surface<IEWeighMachine>({0, 0, 0}, {4, 0.4f});
    // The starting total and the display are set before SetISystem, as that call already writes
    // the first reading.
    scale->w = c.start;
    engine::Text* display = Display(scale->Owner());
    scale->weighingText = display;
    scale->SetISystem(hub);
    EXPECT_EQ(display->text, c.atStart);
    HubProbe* first = Box({-1, 1, -1});
    HubProbe* second = Box({1, 1, -1});
    scale->OnHandleInteractee(first);
    EXPECT_EQ(display->text, c.afterOne);
    scale->OnHandleInteractee(second);
    EXPECT_EQ(display->text, c.afterTwo);
    // Detaching is enough for the scale to notice that an object has left; the reading changes
    // with no frame in between.
    second->SetParent(nullptr);
    EXPECT_EQ(display->text, c.afterOneLeaves);
    first->SetParent(nullptr);
    EXPECT_EQ(display->text, c.atStart) << "with everything lifted off it reads as it started";
    world().DestroyNow(&scale->Owner());
  }
}

TEST_F(ShopTest, AScaleRebuiltFromItsRecordCountsWhatStandsOnItWithoutPlacingItAgain) {
  auto* scale = Surface<IEWeighMachine>({0, 0, 0}, {4, 0.4f});
  scale->weighingText = Display(scale->Owner());
  scale->SetISystem(hub);
  // Spawned from a known guid instead of made as a probe, because FromJSON finds the object to
  // rebuild by its guid.
  auto* prop = Spawn<IObject>("hub-prop", {1.5f, 1, -1});
  ASSERT_NE(prop, nullptr);
  scale->OnHandleInteractee(prop);
  Step(90);
  const engine::Vec3 placed = prop->Position();
  nlohmann::json record = scale->ToJSON(nullptr);
  // The display is also a child of the scale, but only the prop goes into the record.
  ASSERT_EQ(record["children"].size(), 1u);
  world().DestroyNow(&scale->Owner());

  auto* again = Surface<IEWeighMachine>({0, 0, 0}, {4, 0.4f});
  engine::Text* display = Display(again->Owner());
  again->weighingText = display;
  again->SetISystem(hub);
  again->FromJSON(record);
  // These frames would show a second placement: had the prop been dropped on the scale again, it
  // could come to rest somewhere else.
  Step(90);
  ASSERT_EQ(again->Owner().Children().size(), 2u) << "the display and the rebuilt prop";
  // The display was attached first, so the last child is the rebuilt prop.
  auto* rebuilt = again->Owner().Children().back()->GetComponent<IObject>();
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->Parent(), again);
  EXPECT_NEAR(rebuilt->Position().x, placed.x, 1e-4);
  EXPECT_NEAR(rebuilt->Position().y, placed.y, 1e-4);
  EXPECT_NEAR(rebuilt->Position().z, placed.z, 1e-4);
  EXPECT_EQ(display->text, "2.00");
  // The rebuilt prop added its share to the total, so taking that share away again ends at the
  // start value of 0.
  rebuilt->SetParent(nullptr);
  EXPECT_EQ(display->text, "0.00") << "lifting a rebuilt object never reads below the start";
  EXPECT_EQ(again->ToJSON(nullptr)["children"].size(), 0u);
}

TEST_F(ShopTest, AShelfRecordWithoutAChildrenListOrWithAnUnknownObjectKeepsTheRest) {
  auto* shelf = Surface<IEShelf>({0, 0, 0}, {4, 0.4f});
  shelf->SetISystem(hub);
  // Here children is a number and not a list; the record is reported and the shelf remains usable
  // for the next one.
  shelf->FromJSON(nlohmann::json{{"name", "Shelf"}, {"children", 3}});
  EXPECT_TRUE(LogHas("record without a children list"));
  nlohmann::json prop = {{"name", "HubProp"}, {"guid", "hub-prop"}, {"pos_x", "1"}, {"pos_y", "0.7"}, {"pos_z", "-0.01"},
                         {"rot", {0, 0, 0, 1}}};
  // The unknown object comes first, so the prop behind it shows that one bad entry does not end
  // the reading. The single child counted below is that prop.
  shelf->FromJSON(nlohmann::json{{"name", "Shelf"}, {"children", {{{"guid", "no-such-thing"}}, prop}}});
  EXPECT_TRUE(LogHas("no-such-thing Not Found"));
  EXPECT_EQ(shelf->Owner().Children().size(), 1u);
}

// --- The conveyor belt -------------------------------------------------------------------------------

class BeltTest : public ShopTest {
 protected:
  // Builds a belt reaching from x -2 to 2 and from y -2.25 to -1.75, with a holder for its riders,
  // a child for the moving surface, and lights whose animator shows whether it was switched on.
  // All of it is in place before SetISystem.
  void SetUp() override {
    ShopTest::SetUp();
    controller = Controller(R"({"parameters": [{"name": "on", "type": "bool"}, {"name": "off", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "anim0", "length": 1}, {"name": "anim1", "length": 1}]}]})");
    engine::SceneObject* object = world().CreateObject("Belt", &hub->Owner());
    object->transform().SetPosition({0, -2, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.5f});
    engine::SceneObject* holder = world().CreateObject("Contents", object);
    engine::SceneObject* surface = world().CreateObject("Surface", object);
    surface->AddComponent<IEMovingConveyorBelt>();
    belt = object->AddComponent<IOConveyorBelt>();
    belt->contents = holder;
    // Given as a height over the belt's top; SetISystem turns it into a world height: -2 + 0.25 +
    // 0.1 = -1.65.
    belt->level = 0.1f;
    auto* lights = world().CreateObject("Lights", object)->AddComponent<engine::Animator>();
    lights->SetController(controller.get());
    belt->anim = lights;
    belt->SetISystem(hub);
  }
  // Reads the animator's parameter, which is separate from the belt's own isOn field.
  bool On() { return belt->anim->GetBool("on"); }

  std::unique_ptr<engine::AnimatorController> controller;
  IOConveyorBelt* belt = nullptr;
};

TEST_F(BeltTest, ABeltRunsWhatIsDroppedOnItOffItsEndAndTheDropRunsWhereItLands) {
  EXPECT_EQ(belt->id, 3006);
  EXPECT_FLOAT_EQ(belt->level, -1.65f) << "level becomes a world height over the belt's top";
  HubProbe* box = Box({-1, -1, -1}, {0.5f, 0.5f});
  ASSERT_TRUE(belt->OnHandleInteractee(box));
  EXPECT_TRUE(On()) << "let go left of the belt's middle";
  EXPECT_FALSE(box->TouchCollider()->Enabled()) << "a carried object cannot be grabbed";
  EXPECT_EQ(belt->GetDragObject(-1, -1.4f), nullptr) << "not there yet";
  // Gives the box time to sink from where it was let go to the carrying height.
  Step(20);
  EXPECT_NEAR(box->Bottom(), belt->level, 1e-3);
  EXPECT_EQ(belt->OnPointerDown({0, -2}, 0), nullptr);
  // Set by hand: the drop has already turned on the animator's parameter, and this field lets the
  // belt move its riders.
  belt->isOn = true;
  // Runs until the box has left the list, with 200 frames as the limit in case it never does.
  for (int i = 0; i < 200 && !belt->list.empty(); ++i) Step();
  ASSERT_TRUE(belt->list.empty());
  EXPECT_FALSE(On());
  EXPECT_GT(box->Left(), belt->Right() + IOConveyorBelt::EndMargin - 0.06f);
  EXPECT_EQ(box->Parent(), nullptr);
  EXPECT_TRUE(box->TouchCollider()->Enabled());
  // The box is already off the belt here but still has to fall. Counting from this point leaves
  // out any earlier release and shows that the landing brought a new one.
  const int before = box->releases;
  Step(60);
  EXPECT_GT(box->releases, before) << "it was let go again where it landed";
}

TEST_F(BeltTest, ABeltSwitchesOnOnlyForObjectsAtOrLeftOfItsMiddleAndCarriesNoCharacter) {
  // A box right of the middle, at x 0, is carried in the list like any other; it just does not
  // switch the belt on.
  HubProbe* right = Box({1.5f, -1, -1}, {0.5f, 0.5f});
  ASSERT_TRUE(belt->OnHandleInteractee(right));
  EXPECT_FALSE(On());
  EXPECT_EQ(belt->list.size(), 1u);
  HubProbe* kid = Box({0, 0, -1});
  kid->probeId = Core::ID::CHARACTER;
  kid->id = Core::ID::CHARACTER;
  ASSERT_TRUE(belt->OnHandleInteractee(kid));
  EXPECT_EQ(belt->list.size(), 1u) << "a character stands on the belt without riding";
  Step(60);
  // A character rests at minBottom, not at the level used for riders.
  EXPECT_NEAR(kid->Bottom(), belt->minBottom, 1e-3);
  // This box reaches from -3.5 to -2.5, under the belt's lower edge at -2.25.
  HubProbe* low = Box({0, -3, -1});
  low->id = Core::ID::CHAIR;
  EXPECT_FALSE(belt->OnHandleInteractee(low)) << "a chair below the belt's lower edge is not taken";
}

TEST_F(BeltTest, TheBeltSurfaceScrollsItsTextureAlongWithTheRiders) {
  engine::SceneObject& object = belt->Owner();
  engine::SceneObject* surface = object.FindChild("Surface");
  auto* moving = surface->GetComponent<IEMovingConveyorBelt>();
  const engine::Vec3 corners[] = {{-2, 0.25f, 0}, {-2, -0.25f, 0}, {2, -0.25f, 0}, {2, 0.25f, 0}};
  // Same order as the corners above: top left, bottom left, bottom right, top right. The mesh
  // keeps it too, which is why vertex 2 is the bottom right one with x 2.
  engine::Ref<engine::SceneObject>* refs[] = {&moving->topLeft, &moving->bottomLeft, &moving->bottomRight, &moving->topRight};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject* marker = world().CreateObject("Corner", surface);
    marker->transform().SetLocalPosition(corners[i]);
    *refs[i] = marker;
  }
  // Called by hand once the corners are set, as the mesh is built from them.
  moving->Init();
  engine::QuadMesh* mesh = moving->mesh.Get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->vertices[2].x, 2);
  // The surface is 4 wide, so moving by 1 shifts the texture by 1 / 4: u goes from 0 to -0.25 on
  // the left edge and from 1 to 0.75 on the right.
  moving->Move(1);
  EXPECT_FLOAT_EQ(mesh->uvs[0].x, -0.25f);
  EXPECT_FLOAT_EQ(mesh->uvs[2].x, 0.75f);
}

TEST_F(BeltTest, WhatRidesTheBeltIsSavedWithItAndRidesAgain) {
  belt->templateGuid = "belt";
  auto* prop = Spawn<IObject>("hub-prop", {-1, -1, -1});
  ASSERT_NE(prop, nullptr);
  ASSERT_TRUE(belt->OnHandleInteractee(prop));
  Step(30);
  nlohmann::json children = belt->ToJSON(nullptr)["children"];
  ASSERT_EQ(children.size(), 1u);
  world().DestroyNow(&prop->Owner());
  // With the old prop destroyed and the list emptied, the one rider found below must be the
  // rebuilt one.
  belt->list.clear();
  belt->FromJSON(nlohmann::json{{"children", children}});
  ASSERT_EQ(belt->list.size(), 1u);
  IObject* rider = belt->list.front().Get();
  EXPECT_EQ(rider->Parent(), belt);
  EXPECT_FALSE(rider->TouchCollider()->Enabled());
  // No frame has passed since FromJSON, so the rider is put at the carrying height directly and
  // does not fall there.
  EXPECT_NEAR(rider->Bottom(), belt->level, 1e-3);
}

// --- Seats, food and dispensers ----------------------------------------------------------------------

TEST_F(ShopTest, TheToiletTakesEveryObjectFlushesWhenOneLeavesAndKeepsThemInItsRecord) {
  auto* toilet = AddEntity<SpaceToilet>("Toilet", {0, -3, 0});
  auto controller = Controller(R"({"layers": [{"name": "Base", "states": [
      {"name": "idle", "length": 1}, {"name": "flush", "length": 1}]}]})");
  toilet->_animator = toilet->Owner().AddComponent<engine::Animator>();
  toilet->_animator->SetController(controller.get());
  toilet->templateGuid = "toilet";
  toilet->SetISystem(hub);
  auto* one = Spawn<IObject>("hub-prop", {0, -2, -1});
  auto* two = Spawn<IObject>("hub-prop", {0, -2, -1});
  EXPECT_TRUE(toilet->OnHandleInteractee(one));
  EXPECT_TRUE(toilet->OnHandleInteractee(two));
  // A claimed seat would turn the second object away; leaving child empty is what lets both in.
  EXPECT_EQ(toilet->child.Get(), nullptr) << "the seat is never claimed";
  EXPECT_EQ(toilet->ToJSON(nullptr)["children"].size(), 2u);
  two->SetParent(nullptr);
  EXPECT_EQ(toilet->_animator->GetCurrentStateInfo(0).name, "flush");
  // Taken after one of the two has left, so the record holds a single object. The other is
  // destroyed before loading, which leaves the rebuilt one as the only child to be saved.
  nlohmann::json record = toilet->ToJSON(nullptr);
  world().DestroyNow(&one->Owner());
  toilet->FromJSON(record);
  ASSERT_EQ(toilet->ToJSON(nullptr)["children"].size(), 1u);
}

TEST_F(ShopTest, TheSmallTableStandsOnShelvesAndTheAirportFoodGoesOnBeltsAndShelves) {
  auto* table = AddEntity<IOSmallTable>("Table", {0, -3, 0});
  table->SetISystem(hub);
  EXPECT_EQ(table->id, Core::ID::CHAIR);
  EXPECT_TRUE(table->onReleaseFilter.IsMatch(Core::ID::GROUNDSURFACE));
  // Switched off first, to show that selecting the table turns its collider back on.
  table->MainCollider()->SetEnabled(false);
  table->OnSelected();
  EXPECT_TRUE(table->MainCollider()->Enabled());
  auto* food = AddEntity<IOFood>("Food", {3, -3, 0});
  food->SetISystem(hub);
  EXPECT_EQ(food->id, 3008);
  // The middle number is the id that the conveyor belt reports in the belt tests.
  for (int accepted : {7, 3006, 22}) EXPECT_TRUE(food->onReleaseFilter.IsMatch(accepted)) << accepted;
  food->SetStatic(true);
  EXPECT_TRUE(food->IsStatic());
  EXPECT_TRUE(LogHas("static called True"));
}

// The template is kept inactive and far from the machine, so the ticket found later is a new
// object named "ticket". The delay of 0.5 s is 30 frames: nothing is there after 20, and the
// ticket is out after 40.
TEST_F(ShopTest, TheTicketMachinePrintsOneTicketAfterItsDelayAndTakesNoTouchMeanwhile) {
  auto* templ = Spawn<IObject>("hub-prop", {40, 40, 0});
  templ->Owner().SetActive(false);
  auto* machine = AddEntity<TicketMachine>("Machine", {0, 0, 0});
  machine->ticket = templ;
  machine->delay = 0.5f;
  machine->SetISystem(hub);
  EXPECT_TRUE(machine->OnTap({0, 0}, 0));
  EXPECT_FALSE(machine->TouchCollider()->Enabled());
  Step(20);
  EXPECT_EQ(machine->Owner().FindChild("ticket"), nullptr);
  Step(20);
  engine::SceneObject* ticket = machine->Owner().FindChild("ticket");
  ASSERT_NE(ticket, nullptr);
  EXPECT_TRUE(machine->TouchCollider()->Enabled());
  // The machine stands at the origin, so these coordinates are the ticket's offset from it.
  EXPECT_NEAR(ticket->transform().Position().x, -1.01f, 1e-4);
  EXPECT_NEAR(ticket->transform().Position().y, -1.88f, 1e-4);
  EXPECT_EQ(ticket->GetComponent<IObject>()->Parent(), machine);
}

class DispenserTest : public ShopTest {
 protected:
  // Makes two bottle templates and, when states is above zero, a selector with that many states.
  // With 0 the dispenser gets no selector. Three states leave state 2 without a bottle, as the
  // bottles are numbered 0 and 1.
  BottleGenerator* MakeDispenser(int states) {
    for (int i = 0; i < 2; ++i) {
      auto* templ = Spawn<IObject>("hub-prop", {40, 40, 0});
      templ->Owner().SetName("Bottle" + std::to_string(i));
      templates.push_back(templ);
    }
    dispenser = AddEntity<BottleGenerator>("Dispenser", {0, 0, 0});
    for (IObject* t : templates) dispenser->bottles.emplace_back(t);
    engine::SceneObject* to = world().CreateObject("To", &dispenser->Owner());
    to->transform().SetPosition({2, 0, 0});
    dispenser->toPosition = to;
    if (states > 0) {
      tap = AddEntity<Core::IOSimpleTap>("Selector", {5, 0, 0});
      tap->totalStates = states;
      tap->SetISystem(hub);
      dispenser->simpleTap = tap;
    }
    dispenser->SetISystem(hub);
    return dispenser;
  }
  // Looks the bottle up by name under the dispenser and gives null when none is there.
  engine::SceneObject* Bottle() { return dispenser->Owner().FindChild(BottleGenerator::BottleName); }

  std::vector<IObject*> templates;
  BottleGenerator* dispenser = nullptr;
  Core::IOSimpleTap* tap = nullptr;
};

TEST_F(DispenserTest, TheSelectorsStatePicksTheBottleWhichMovesToItsPlace) {
  MakeDispenser(3);
  tap->currentState = 1;
  EXPECT_TRUE(dispenser->OnTap({0, 0}, 0));
  EXPECT_FALSE(dispenser->TouchCollider()->Enabled());
  // Within these frames the bottle is made, travels to the target at x 2, and the dispenser
  // accepts touches again.
  Step(30);
  engine::SceneObject* bottle = Bottle();
  ASSERT_NE(bottle, nullptr);
  EXPECT_TRUE(LogHas("Generator  Call"));
  EXPECT_TRUE(dispenser->TouchCollider()->Enabled());
  EXPECT_NEAR(bottle->transform().Position().x, 2, 1e-3);
  EXPECT_EQ(dispenser->index, 1);
  EXPECT_TRUE(dispenser->OnTap({0, 0}, 0));
  Step(30);
  EXPECT_EQ(dispenser->index, 1) << "one bottle at a time: nothing is made while one is there";
}

TEST_F(DispenserTest, AStatePastTheBottlesMakesNothingAndTheDispenserTakesTouchesAgain) {
  MakeDispenser(3);
  // The touch collider has to come back even though no bottle is made; otherwise one wrong
  // selection would block the dispenser for good.
  tap->currentState = 2;
  dispenser->OnTap({0, 0}, 0);
  Step(30);
  EXPECT_EQ(Bottle(), nullptr);
  EXPECT_TRUE(LogHas("names no bottle"));
  EXPECT_TRUE(dispenser->TouchCollider()->Enabled());
}

// Either bottle is a right answer, so only its presence is checked.
TEST_F(DispenserTest, WithoutASelectorABottleIsDrawnAtRandom) {
  MakeDispenser(0);
  dispenser->OnTap({0, 0}, 0);
  Step(30);
  EXPECT_NE(Bottle(), nullptr);
}

}  // namespace
