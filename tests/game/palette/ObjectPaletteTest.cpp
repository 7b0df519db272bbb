/*
 * Exercises an object palette strip from filling it with templates to pulling items out, dropping
 * them in, scrolling, hiding it and outliving the room that brought it. The fixture makes a hub
 * first; a test then parks templates out of view and passes them to MakePalette, which builds the
 * palette's object tree, switches it on and lets it settle. After that most tests call the
 * pointer, message and drop handlers directly, while the last one goes through the hub's own
 * input. One palette instance lives at a time, so a test that builds a second one either destroys
 * the first beforehand or means to check how the newcomer gives way.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/palette/IEPalette.h"
#include "support/HubWorld.h"

namespace hub_test {
namespace {

using Core::Entities::IObject;
using Core::Systems::Palette::IEPalette;

// A hub whose camera shows 17.8 x 10 units; object templates of given heights lie outside it, and an
// object palette is docked under the camera with a row "Contents" and a background 2 units high
// (the palette itself is 4 high, so items may stick out above the background).
class ObjectPaletteTest : public HubTest {
 protected:
  // A hub has to exist before any palette, because MakePalette falls back to it and hangs the new
  // object under its camera.
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
  }

  // At y = 500 a template lies far outside the 10-unit-high view, so a press near the strip cannot
  // meet it. The height is what the tests vary: it decides how far an item sticks out above the
  // background and, in the create way, how it is scaled. The component is a HubProbe, which lets
  // tests read its set-up counters later.
  IObject* Template(const std::string& name, float height, const std::string& guid = "") {
    engine::SceneObject* object = world().CreateObject(name);
    object->transform().SetPosition({0, 500, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({1, height});
    auto* probe = object->AddComponent<HubProbe>();
    probe->SetGUID(guid);
    return probe;
  }

  // Builds the whole palette under the camera of `into`, or of the current hub when that is null.
  // If another palette is already alive, the new one gives way to it and is destroyed while the
  // frames at the end run, so in that case the returned pointer must not be used.
  IEPalette* MakePalette(std::vector<IObject*> items, bool createMode = false, bool showing = true,
                         Core::Systems::InteractiveSystem* into = nullptr) {
    Core::Systems::InteractiveSystem* target = into ? into : hub;
    engine::SceneObject* object = world().CreateObject("ObjectPalette", &target->Camera->Owner());
    // Switched off while children, fields and templates are put in place, and switched on only
    // when all of them are set, so the palette never runs half configured.
    object->SetActive(false);
    object->transform().SetLocalPosition({0, -3, 10});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
    world().CreateObject("Contents", object);
    engine::SceneObject* background = world().CreateObject("Background", object);
    background->transform().SetLocalPosition({0, -1, 0});
    background->AddComponent<engine::BoxCollider2D>();
    auto* palette = object->AddComponent<IEPalette>();
    palette->IsCreateMode = createMode;
    palette->isShowing = showing;
    // Items rest their bottoms 2 units below the row; the first test measures this against the
    // row's height.
    palette->verticalAlignment = -2;
    palette->showPosition = {0, -3};
    palette->hidePosition = {0, -10};
    std::vector<engine::Ref<IObject>> refs(items.begin(), items.end());
    // The two ways read their templates from different places: the create way from categories in
    // allObj, the play way from one flat list. Category 1 holds just "Extra", so 0 and 1 are valid
    // category numbers and 2 is the first unknown one.
    if (createMode) {
      palette->allObj.resize(2);
      palette->allObj[0].templates = refs;
      palette->allObj[1].templates = {Template("Extra", 3)};
    } else {
      palette->templates = refs;
    }
    object->SetActive(true);
    // A palette that gave way to a living one is not the instance, and its collider is left alone.
    if (IEPalette::Instance() == palette) {
      // The background shares the main collider's size; it is made 2 high, at the strip's bottom.
      if (palette->dragCollider) palette->dragCollider->SetSize({palette->dragCollider->Size().x, 2});
    }
    // Sixty frames let the strip lay out its items and come to rest before a test measures
    // positions.
    Step(60);
    return palette;
  }

  // World-space middle of the item's main collider, used as the point to press; the item must have
  // such a collider.
  static engine::Vec2 Centre(IObject* item) {
    engine::Bounds2D b = item->MainCollider()->Bounds();
    return b.Center();
  }
  // Lists the strip in its stored order. A reference whose object was destroyed shows up as
  // "<gone>" instead of being dereferenced, so a stale slot fails the comparison with a readable
  // name.
  std::vector<std::string> Names(IEPalette* palette) {
    std::vector<std::string> names;
    for (auto& item : palette->list) names.push_back(item ? item->Owner().Name() : "<gone>");
    return names;
  }
};

// Templates A, B, C give the strip C, B, A. With three slots of 3 units centred on zero, the items
// stand at x = -3, 0 and 3.
TEST_F(ObjectPaletteTest, ThePlayWayShowsOneLiveItemPerTemplateInReverseOrderOutsideEverySystem) {
  IEPalette* palette = MakePalette({Template("A", 1), Template("B", 1), Template("C", 1)});
  EXPECT_EQ(palette->id, Core::ID::PALETTE);
  EXPECT_EQ(palette->GetISystem(), hub);
  ASSERT_EQ(Names(palette), (std::vector<std::string>{"C", "B", "A"}));
  for (size_t i = 0; i < palette->list.size(); ++i) {
    IObject* item = palette->list[i].Get();
    EXPECT_EQ(item->GetISystem(), nullptr) << item->Owner().Name();
    // The items are made from templates that carry a HubProbe, which is what makes this cast
    // valid.
    EXPECT_EQ(static_cast<HubProbe*>(item)->playInits, 1) << "set up for play once";
    EXPECT_NEAR(item->LocalPosition().x, -3 + 3.0f * static_cast<float>(i), 1e-3) << "slots 3 wide, centred";
  }
  const float rowY = palette->contents->transform().Position().y;
  EXPECT_NEAR(palette->list[0]->Bottom(), rowY - 2, 1e-3) << "bottoms rest on the alignment line";
}

// Templates A and B are shown in reverse, so list[0] is B. It is 1 high and fits inside the 2-high
// background, which is why a press on its centre goes to the strip and not straight to the item.
TEST_F(ObjectPaletteTest, APulledPlayItemIsThatInstanceAndJoinsTheRoomAndItsFile) {
  IEPalette* palette = MakePalette({Template("A", 1, "guid-a"), Template("B", 1, "guid-b")});
  IObject* b = palette->list[0].Get();
  const engine::Vec2 press = Centre(b);
  ASSERT_EQ(palette->OnPointerDown(press, 3), palette) << "a press on the background holds the strip";
  // The drags sit on both sides of an upward threshold: a rise of 0.49 still answers with the
  // palette, and 0.51 pulls the item out. The 0.51 move is first sent with pointer 4, which did
  // not press, to show that the distance alone is not enough.
  EXPECT_EQ(palette->OnPointerDrag({press.x, press.y + 0.49f}, 3), palette) << "below the threshold it scrolls";
  EXPECT_EQ(palette->OnPointerDrag({press.x, press.y + 0.51f}, 4), nullptr) << "another pointer is ignored";
  IObject* pulled = palette->OnPointerDrag({press.x, press.y + 0.51f}, 3);
  ASSERT_EQ(pulled, b) << "the very instance, no copy";
  EXPECT_EQ(pulled->draggingPointerId, 3);
  EXPECT_EQ(pulled->GetISystem(), hub);
  EXPECT_EQ(pulled->transform().Parent(), &hub->transform());
  EXPECT_EQ(Names(palette), (std::vector<std::string>{"A"}));
  EXPECT_EQ(palette->dragPointerId, IObject::EMPTY) << "the strip let the pointer go";
  // Counts the records with B's GUID in the room's export: 0 would mean the pulled item is not
  // saved, 2 that it is saved twice.
  nlohmann::ordered_json saved = hub->ExportJSON();
  int records = 0;
  for (auto& record : saved["items"]) records += record.value("guid", "") == "guid-b";
  EXPECT_EQ(records, 1) << saved.dump();
}

// An item 3 high over a background 2 high leaves a part that only the item covers. The press lands
// 0.3 above the background's top edge, inside that part.
TEST_F(ObjectPaletteTest, APressOnAnItemAboveTheBackgroundPullsItInPlayAndDoesNothingInCreate) {
  for (bool create : {false, true}) {
    SCOPED_TRACE(create ? "create way" : "play way");
    IEPalette* palette = MakePalette({Template("Tall", 3)}, create);
    IObject* item = palette->list[0].Get();
    const engine::Vec2 above = {Centre(item).x, palette->dragCollider->Bounds().max.y + 0.3f};
    ASSERT_TRUE(item->TouchCollider()->OverlapPoint(above));
    IObject* answer = palette->OnPointerDown(above, 1);
    if (create) {
      EXPECT_EQ(answer, nullptr);
      EXPECT_EQ(palette->list.size(), 1u);
    } else {
      EXPECT_EQ(answer, item);
      EXPECT_TRUE(palette->list.empty());
    }
    // The palette has to be gone before the next pass, otherwise the new one would find it alive
    // and give way to it.
    world().Destroy(&palette->Owner());
    Step();
  }
}

// Small items grow and large ones shrink, and those in between keep their size: height 1 is
// doubled to 2, height 10 is halved to 5, and height 3 stays at scale 1.
TEST_F(ObjectPaletteTest, TheCreateWayFitsItemsIntoAHeightBandAndKeepsThemWhenDragged) {
  IEPalette* palette = MakePalette({Template("Ten", 10), Template("One", 1), Template("Three", 3)}, true);
  ASSERT_EQ(Names(palette), (std::vector<std::string>{"Three", "One", "Ten"}));
  // The index refers to the reversed strip, so 0 is "Three", 1 is "One" and 2 is "Ten".
  const struct {
    size_t at;
    float scale;
  } cases[] = {{0, 1}, {1, 2}, {2, 0.5f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(palette->list[c.at]->LocalScale().x, c.scale, 1e-4) << palette->list[c.at]->Owner().Name();
    EXPECT_EQ(static_cast<HubProbe*>(palette->list[c.at].Get())->createInits, 1);
  }
  EXPECT_LT(palette->list[0]->Right(), palette->list[1]->Left()) << "laid out left to right with gaps";
  IObject* one = palette->list[1].Get();
  // Half a unit below the background's top edge, so the background takes the press and the later
  // rise of 0.6 is enough to count as a pull.
  const engine::Vec2 press = {Centre(one).x, palette->dragCollider->Bounds().max.y - 0.5f};
  ASSERT_EQ(palette->OnPointerDown(press, 0), palette);
  // Unlike in the play way, the drag answers with the item while the strip keeps all three, and
  // the item joins no system.
  EXPECT_EQ(palette->OnPointerDrag({press.x, press.y + 0.6f}, 0), one);
  EXPECT_EQ(palette->list.size(), 3u) << "the item stays in the strip";
  EXPECT_EQ(one->GetISystem(), nullptr);
}

// allObj has two categories, so 2 lies one past the end: it is logged and the strip stays as it
// was. The valid switch to category 1 arrives as a message with an integer argument, the way a
// button would send it.
TEST_F(ObjectPaletteTest, ACategoryButtonReplacesTheStripAndAnUnknownOneChangesNothing) {
  IEPalette* palette = MakePalette({Template("A", 3), Template("B", 3)}, true);
  palette->PalBtn(2);
  EXPECT_TRUE(LogHas("no object category 2"));
  EXPECT_EQ(Names(palette), (std::vector<std::string>{"B", "A"}));
  // Index 1 is A because the strip is reversed. A Ref is kept rather than a raw pointer because it
  // turns false once its object is destroyed, which the last check relies on.
  engine::Ref<IObject> a = palette->list[1];
  engine::MessageArg second;
  second.integer = 1;
  palette->OnMessage("PalBtn", second);
  Step();
  EXPECT_EQ(Names(palette), (std::vector<std::string>{"Extra"}));
  EXPECT_FALSE(static_cast<bool>(a)) << "the old items are destroyed";
}

// The palette starts hidden here, the last argument being false. A refused drop must come first,
// since the same ball is then accepted after the strip is shown.
TEST_F(ObjectPaletteTest, ADropOnTheHiddenStripIsRefusedAndOnTheShownOneLandsInItsSlot) {
  IEPalette* palette = MakePalette({Template("A", 1), Template("B", 1), Template("C", 1)}, false, false);
  IObject* ball = AddProbe("Ball", {0, 0, 0});
  ball->SetISystem(hub);
  EXPECT_FALSE(palette->OnHandleInteractee(ball));
  // The argument asks for hiding, so false shows the strip and true hides it.
  palette->TogglePalette(false);
  EXPECT_TRUE(palette->isShowing);
  // C, B and A stand at -3, 0 and 3. The ball at 0.5 falls between B and A and therefore becomes
  // the third entry.
  ball->SetPosition({palette->list[1]->Position().x + 0.5f, 0, 0});
  ASSERT_TRUE(palette->OnHandleInteractee(ball));
  EXPECT_EQ(Names(palette), (std::vector<std::string>{"C", "B", "Ball", "A"}));
  EXPECT_EQ(ball->GetISystem(), nullptr) << "it left the room";
  // The ball is already in the strip at this point. Dropping it again moves it to the end and must
  // not list it twice, so there are still four names.
  ball->SetPosition({100, 0, 0});
  ASSERT_TRUE(palette->OnHandleInteractee(ball)) << "taken again, beyond every item";
  EXPECT_EQ(Names(palette), (std::vector<std::string>{"C", "B", "A", "Ball"}));
}

// Ten slots of 3 units make a row 30 wide, hence hard limits of -15 and 15. The soft limit is
// nearer to the middle by half the camera's width: with a view 17.8 wide that is 15 - 8.9 = 6.1.
TEST_F(ObjectPaletteTest, AFlingMovesTheTargetByFiveStepsAndTheRowStaysWithinItsLimits) {
  std::vector<IObject*> items;
  for (int i = 0; i < 10; ++i) items.push_back(Template(fmt::format("T{}", i), 1));
  IEPalette* palette = MakePalette(items);
  EXPECT_FLOAT_EQ(palette->leftLimit, -15);
  EXPECT_FLOAT_EQ(palette->rightLimit, 15);
  EXPECT_NEAR(palette->rightLimitSoft, 15 - 5 * camera->Aspect(), 1e-3);
  const float y = palette->dragCollider->Bounds().Center().y;
  // Slots are 3 apart and items 1 wide, so x = -6 falls in the gap between the items at -7.5 and
  // -4.5.
  ASSERT_EQ(palette->OnPointerDown({-6, y}, 0), palette) << "beside every item";
  palette->OnPointerDrag({-5, y}, 0);
  palette->OnPointerDrag({-4.5f, y}, 0);
  const float before = palette->targetPosition.x;
  palette->OnPointerUp({-4.5f, y}, 0);
  // The drag moved by 1 and then by 0.5. Only the last move counts for the fling, so the target
  // gains 5 x 0.5 = 2.5 and not 5 x 1.5.
  EXPECT_NEAR(palette->targetPosition.x - before, 2.5f, 1e-4) << "5 x the last 0.5 step";
  // A target far beyond both limits; 200 frames give the row time to ease back to the soft one.
  palette->targetPosition.x = 100;
  Step(200);
  EXPECT_NEAR(palette->contents->transform().LocalPosition().x, palette->rightLimitSoft, 0.05f) << "pulled back inside";
  ASSERT_EQ(palette->OnPointerDown({0, y}, 1), palette);
  // One jump of 40 units would carry the row well past 15, and after a single frame it still has
  // to be within the hard limit.
  palette->OnPointerDrag({40, y}, 1);
  Step();
  EXPECT_LE(palette->contents->transform().LocalPosition().x, palette->rightLimit) << "never past the hard limit";
}

// Two items take 6 units, less than the 17.8 the camera shows. Both soft limits become 0, so a
// target of 3 is drawn back to the middle.
TEST_F(ObjectPaletteTest, AStripNarrowerThanTheCameraDoesNotScroll) {
  IEPalette* palette = MakePalette({Template("A", 1), Template("B", 1)});
  EXPECT_FLOAT_EQ(palette->leftLimitSoft, 0);
  EXPECT_FLOAT_EQ(palette->rightLimitSoft, 0);
  palette->targetPosition.x = 3;
  Step(200);
  EXPECT_NEAR(palette->contents->transform().LocalPosition().x, 0, 1e-3);
}

// The touch collider's object is checked before any frame runs: it goes off together with the
// toggle, not when the slide ends, so a moving palette takes no presses. One frame later the
// palette is still above its hide position of -10, and 60 more frames bring it there.
TEST_F(ObjectPaletteTest, TheToggleSlidesThePaletteAndTakesThePointersAwayWhileHidden) {
  IEPalette* palette = MakePalette({Template("A", 1)});
  const float shownY = palette->Position().y;
  EXPECT_NEAR(shownY, camera->transform().Position().y - 3, 1e-3) << "docked at the show position";
  palette->OnMessage("TogglePalette", {});
  EXPECT_FALSE(palette->isShowing);
  EXPECT_FALSE(palette->TouchCollider()->Owner().ActiveSelf());
  Step();
  EXPECT_GT(palette->Position().y, camera->transform().Position().y - 10) << "it slides, no jump";
  Step(60);
  EXPECT_NEAR(palette->Position().y, camera->transform().Position().y - 10, 1e-3);
  EXPECT_NEAR(palette->contents->transform().LocalPosition().y, -7.5f, 1e-3);
}

// In play mode the camera lowers by the palette's offset while the strip shows, in the play way only.
TEST_F(ObjectPaletteTest, ThePlayWayMovesTheCameraByItsOffsetWhileShown) {
  for (bool create : {false, true}) {
    SCOPED_TRACE(create ? "create way" : "play way");
    // Starts hidden, so the offset is already set when the strip is shown for the first time.
    IEPalette* palette = MakePalette({Template("A", 3)}, create, false);
    palette->showCameraOffset = -2;
    Load({{"playMode", true}});
    // The listener's camPosition is the camera's place without the palette's share. Comparing
    // against it keeps the camera's own scrolling out of the result.
    auto* scroll = hub->ScrollingListner();
    ASSERT_NE(scroll, nullptr);
    Step(5);
    EXPECT_NEAR(hub->cameraPosition.y, scroll->camPosition.y, 1e-4) << "hidden: no offset";
    palette->TogglePalette(false);
    Step(5);
    // With an offset of -2 the play way puts the camera 2 units lower, while the create way leaves
    // it where it was.
    EXPECT_NEAR(hub->cameraPosition.y, scroll->camPosition.y + (create ? 0 : -2), 1e-4);
    EXPECT_NEAR(camera->transform().LocalPosition().y, hub->cameraPosition.y, 1e-4);
    palette->TogglePalette(true);
    Step(60);
    EXPECT_NEAR(hub->cameraPosition.y, scroll->camPosition.y, 1e-4) << "slides back once hidden";
    // Clears the living instance, so the second pass gets a palette of its own kind.
    world().Destroy(&palette->Owner());
    Step();
  }
}

// The room opened again brings its palette again: the first one stays, follows the new scene and
// keeps its strip, and the newcomer goes.
TEST_F(ObjectPaletteTest, ALaterPaletteGivesItsSceneToTheLivingOneAndGoes) {
  IEPalette* first = MakePalette({Template("A", 1)});
  IObject* a = first->list[0].Get();
  // MakePalette hung the palette under this hub's camera. It survives only because it has moved
  // itself out of the room's tree by now.
  world().Destroy(&hub->Owner());
  Step(2);
  ASSERT_EQ(IEPalette::Instance(), first) << "alive after its room is gone";
  EXPECT_EQ(first->list[0].Get(), a);
  EXPECT_FALSE(first->Owner().ActiveSelf()) << "out of sight while it serves no scene";
  // From here on hub and camera mean the new room's objects, so the checks below compare the old
  // palette with the new scene.
  MakeHub();
  MakePalette({Template("B", 1)});  // gone by the time it is handed back
  Step();
  EXPECT_EQ(IEPalette::Instance(), first);
  EXPECT_EQ(first->GetISystem(), hub);
  EXPECT_TRUE(first->Owner().ActiveSelf());
  EXPECT_NEAR(first->Position().y, camera->transform().Position().y - 3, 1e-3) << "docked under the new camera";
  EXPECT_EQ(a->GetISystem(), nullptr) << "strip items stay out of the system";
  EXPECT_EQ(world().FindObjectsOfType<IEPalette>(true).size(), 1u);
  EXPECT_TRUE(LogHas("an object palette is already alive"));
}

// The strip lives outside every room's tree; the hub's input still finds it under the finger, in the
// room that brought it and in a room opened later: a press on an item and an upward drag pull it out.
TEST_F(ObjectPaletteTest, TheHubsInputPullsAnItemOutOfTheStripInTheFirstRoomAndInALaterOne) {
  // The first pass pulls out B and the second pulls out A, both from this same palette, so the
  // pointer stays in use across the two rooms.
  IEPalette* palette = MakePalette({Template("A", 1), Template("B", 1)});
  ASSERT_EQ(palette->Owner().Parent(), nullptr) << "out of the room's tree";
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit == 0 ? "the room that brought it" : "a later room");
    IObject* item = palette->list[0].Get();
    ASSERT_NE(item, nullptr);
    // The hub's input works in screen points, while the test thinks in world units. The camera is
    // read at each call, so the conversion fits the room that is open.
    auto screen = [this](engine::Vec2 p) {
      engine::Vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
      return engine::Vec2{s.x, s.y};
    };
    const engine::Vec2 at = Centre(item);
    Press(0, screen(at));
    Step();
    // Ten moves of 0.2 with a frame after each raise the finger by 2 units, so the input sees a
    // gradual drag that passes the pull threshold on its way, not one jump.
    for (int i = 1; i <= 10; ++i) {
      Move(0, screen({at.x, at.y + 0.2f * static_cast<float>(i)}));
      Step();
    }
    EXPECT_TRUE(item->IsSelected()) << "the item took the finger";
    EXPECT_EQ(item->GetISystem(), hub);
    Release(0, screen({at.x, at.y + 2}));
    Step(30);
    // Two items at the start leave one after the first pull and none after the second. The later
    // room's own "A" is not added to the strip.
    EXPECT_EQ(palette->list.size(), visit == 0 ? 1u : 0u);
    if (visit == 1) break;
    world().Destroy(&hub->Owner());
    Step(2);
    MakeHub();
    // This palette gives way to the living one, so its result is dropped and `palette` goes on
    // pointing at the first.
    MakePalette({Template("A", 1)});
    Step();
    ASSERT_EQ(palette->GetISystem(), hub);
  }
}

}  // namespace
}  // namespace hub_test
