/*
 * Builds monster-house holders, seats, spawners and a slide inside a hub, drops objects on them
 * and checks what they take, save and rebuild. The fixture prepares the asset bundle before the
 * hub, because the objects dropped here come from templates looked up by guid. A typical test sets
 * a holder's fields, binds it to the hub, drops something through OnHandleInteractee, lets frames
 * pass and reads the record from ToJSON. The save tests then feed that record to a second holder
 * through FromJSON and compare what it holds. Fields are set before binding, since binding already
 * acts on them.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/Derived_IEMugHolder.h"
#include "game/bases/locations/HoldPoint.h"
#include "game/bases/locations/IETable.h"
#include "game/core/entities/IETableTop.h"
#include "game/locations/monsterhouse/IEClothsHolder.h"
#include "game/locations/monsterhouse/IEFruitSpawner.h"
#include "game/locations/monsterhouse/IELadleStand.h"
#include "game/locations/monsterhouse/IESlide.h"
#include "game/locations/monsterhouse/IETrampoline.h"
#include "game/locations/monsterhouse/IOHoldingRod.h"
#include "game/locations/monsterhouse/IOBench.h"
#include "game/locations/monsterhouse/IOBoatSit.h"
#include "game/locations/monsterhouse/IOCDHolder.h"
#include "game/locations/monsterhouse/IOGramophone.h"
#include "game/locations/monsterhouse/IOObjectSpawner.h"
#include "support/HubWorld.h"

namespace {

using namespace Fablewick::DidivurAvuvo;
using Core::Entities::IEntity;
using Core::Entities::IObject;
using hub_test::HubProbe;

// A hub whose resolver knows the monster-house test templates: probes of the glass (24), ice cream
// (2101), ladle (2054), spatula (2056), towel (2005), kid (100) and instrument (2016), and a record.
class HoldersTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    loader = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/monsterhouse"};
    loader->Init();
    Step();
    MakeHub();
    AddMainGround({0, -4, 0}, hub_test::GroundSize{40, 4, 4});
  }
  // A copy of a test template under the hub, bound to it, lying on the floor.
  IObject* Make(const char* guid, engine::Vec3 at = {8, -3, -1}) {
    // The hub builds the object from a record whose position is three flat keys, unlike a holder's
    // own record, where "pos" is one array. One frame then passes before the caller gets the
    // object, so anything already bound advances by that frame too.
    IObject* made = hub->GenerateIObject({{"guid", guid}, {"pos_x", at.x}, {"pos_y", at.y}, {"pos_z", at.z}});
    Step();
    return made;
  }
  // Runs the set callback between adding the holder and binding it. The order matters because
  // set-up reads these fields: a stand bound without slots logs that it has no hooks, and a
  // gramophone hides its linked particles while being bound.
  template <class T>
  T* Holder(const char* name, engine::Vec3 at = {0, 0, -1}, const std::function<void(T&)>& set = {}) {
    T* holder = AddEntity<T>(name, at);
    if (set) set(*holder);
    holder->SetISystem(hub);
    return holder;
  }
  // Looks only at direct children and returns the template guid of the first one that is an
  // object. Empty child entries and children without an IObject are passed over; if none is left
  // the result is an empty string.
  static std::string HeldGuid(IEntity& holder) {
    for (const auto& c : holder.Owner().Children())
      if (IObject* held = c ? c->GetComponent<IObject>() : nullptr) return held->TemplateGuid();
    return "";
  }

  AssetLoader* loader = nullptr;
};

// Who takes what: each holder by the dropped object's id and by whether it already holds one.
TEST_F(HoldersTest, HoldersTakeByIdAndOnlyWhileFree) {
  struct Case {
    const char* holder;
    const char* object;
    bool occupied;
    bool taken;
  };
  // An occupied row repeats an id the holder would otherwise take, so only the occupancy can cause
  // the refusal. For example the stand takes "mh-spatula" when free and refuses it once its single
  // hook carries a ladle.
  const Case cases[] = {
      {"mug", "mh-glass", false, true},       {"mug", "mh-icecream", false, true},
      {"mug", "mh-ladle", false, false},      {"mug", "mh-glass", true, false},
      {"stand", "mh-ladle", false, true},     {"stand", "mh-spatula", false, true},
      {"stand", "mh-icecream", false, false}, {"stand", "mh-spatula", true, false},
      {"cloths", "mh-towel", false, true},    {"cloths", "mh-glass", false, false},
      {"cloths", "mh-towel", true, false},    {"gramophone", "mh-cd", false, true},
      {"gramophone", "mh-glass", false, false}, {"gramophone", "mh-cd", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.holder << " " << c.object << (c.occupied ? " occupied" : ""));
    IEntity* holder = nullptr;
    const std::string kind = c.holder;
    if (kind == "mug") holder = Holder<Derived_IEMugHolder>("Mug");
    // The stand gets exactly one hook, so one preloaded ladle is enough to fill it.
    if (kind == "stand")
      holder = Holder<IELadleStand>("Stand", {0, 0, -1}, [&](IELadleStand& s) { s.slots = {{0, 0, -0.1f}}; });
    if (kind == "cloths") holder = Holder<IEClothsHolder>("Cloths");
    if (kind == "gramophone") holder = Holder<IOGramophone>("Gramophone");
    // The stand is preloaded with a ladle whatever the row drops, the other holders with the same
    // template that is dropped next. The assertion keeps a failed preload from passing as an
    // occupied holder.
    if (c.occupied) {
      ASSERT_TRUE(holder->OnHandleInteractee(Make(kind == "stand" ? "mh-ladle" : c.object)));
    }
    IObject* object = Make(c.object);
    EXPECT_EQ(holder->OnHandleInteractee(object), c.taken);
    // The parent is checked as well as the return value, so a holder that reports a refusal but
    // keeps the object, or reports success without adopting it, fails here.
    EXPECT_EQ(object->Parent() == holder, c.taken);
    // The dropped object goes first, while its pointer is still good, as a taken one sits under
    // the holder. Clearing both lets the next row start with a new holder at the same place.
    world().DestroyNow(&object->Owner());
    world().DestroyNow(&holder->Owner());
  }
}

TEST_F(HoldersTest, TheStandHangsInDropOrderAndALoadFillsTheFirstFreeHooksInSavedOrder) {
  auto* stand = Holder<IELadleStand>("Stand", {0, 0, -1}, [](IELadleStand& s) {
    // Each hook has its own x and depth, so a local position alone tells which hook an object
    // hangs on.
    s.slots = {{-1, 0, -0.1f}, {0, 0, -0.2f}, {1, 0, -0.3f}};
  });
  IObject* spatula = Make("mh-spatula");
  spatula->Owner().AddComponent<HoldPoint>()->holdPoint = {0, 0.5f};
  IObject* ladle = Make("mh-ladle");
  ASSERT_TRUE(stand->OnHandleInteractee(spatula));
  ASSERT_TRUE(stand->OnHandleInteractee(ladle));
  // Half a second at 60 frames a second, so that the objects have arrived before their exact
  // positions are compared.
  Step(30);
  // The hold point is subtracted from the hook: {-1, 0, -0.1} less {0, 0.5} gives {-1, -0.5,
  // -0.1}. The ladle was given no hold point and lands on its hook exactly.
  EXPECT_EQ(spatula->LocalPosition(), (engine::Vec3{-1, -0.5f, -0.1f})) << "hung by its hold point";
  EXPECT_EQ(ladle->LocalPosition(), (engine::Vec3{0, 0, -0.2f}));
  // Only the parent changes; the stand is not told directly and no frame passes, yet its hook must
  // be empty on the next line.
  spatula->SetParent(nullptr);
  EXPECT_FALSE(stand->ladles[0]) << "the hook it left is free";

  const nlohmann::json saved = stand->ToJSON(nullptr);
  EXPECT_EQ(saved, stand->ToJSON(nullptr)) << "two saves in a visit are alike";
  // Hook 0 is empty and hook 1 holds the ladle, and the array still has one entry: free hooks
  // leave no placeholder in the record.
  ASSERT_EQ(saved["children"].size(), 1u) << "only what still hangs";
  EXPECT_EQ(saved["children"][0]["guid"], "mh-ladle");

  // Hooks 0 and 2 are free at this point. The spatula must go to 0, which puts it ahead of the
  // ladle in the next record although the ladle has hung there longer.
  ASSERT_TRUE(stand->OnHandleInteractee(Make("mh-spatula"))) << "the spatula takes the first free hook";
  const nlohmann::json both = stand->ToJSON(nullptr);
  ASSERT_EQ(both["children"].size(), 2u);
  EXPECT_EQ(both["children"][0]["guid"], "mh-spatula") << "written in hook order";

  auto* again = Holder<IELadleStand>("Stand2", {0, 0, -1}, [](IELadleStand& s) {
    s.slots = {{-1, 0, -0.1f}, {0, 0, -0.2f}, {1, 0, -0.3f}};
  });
  // The stand is already bound and has its hooks when the record is read. Entry 0 goes to hook 0
  // and entry 1 to hook 1, leaving hook 2 free.
  again->FromJSON(both);
  ASSERT_TRUE(again->ladles[0] && again->ladles[1]);
  EXPECT_EQ(again->ladles[0]->TemplateGuid(), "mh-spatula");
  EXPECT_EQ(again->ladles[1]->TemplateGuid(), "mh-ladle");
  EXPECT_FALSE(again->ladles[2]);
  // Dropping a hanging object on its own stand counts as handled but must not claim a second hook,
  // or the spatula would be listed at both 0 and 2.
  ASSERT_TRUE(again->OnHandleInteractee(again->ladles[0].Get())) << "one already hanging keeps its hook";
  EXPECT_EQ(again->ladles[0]->TemplateGuid(), "mh-spatula");
  EXPECT_FALSE(again->ladles[2]);
}

TEST_F(HoldersTest, TheMugHolderKeepsAGlassOrAnIceCreamInItsRecord) {
  for (const char* guid : {"mh-glass", "mh-icecream"}) {
    SCOPED_TRACE(guid);
    auto* mug = Holder<Derived_IEMugHolder>("Mug");
    ASSERT_TRUE(mug->OnHandleInteractee(Make(guid)));
    EXPECT_TRUE(mug->IsOccupied());
    ASSERT_NE(mug->iObj.Get(), nullptr);
    Step(30);
    const nlohmann::json saved = mug->ToJSON(nullptr);
    EXPECT_EQ(saved, mug->ToJSON(nullptr));
    // The record also carries the holder's own placement: the position Holder gave it by default,
    // and a rotation of four quaternion components.
    EXPECT_EQ(saved["pos"], (nlohmann::json{0, 0, -1}));
    EXPECT_EQ(saved["rot"].size(), 4u);
    // The key depends on what is held: a glass is written under "IOGlass", an ice cream under
    // "child". Loading has to understand both, which the second holder proves for each guid.
    const char* key = std::string(guid) == "mh-glass" ? "IOGlass" : "child";
    ASSERT_TRUE(saved.contains(key));
    EXPECT_EQ(saved[key]["guid"], guid);

    auto* again = Holder<Derived_IEMugHolder>("Mug2", {3, 0, -1});
    again->FromJSON(saved);
    EXPECT_EQ(HeldGuid(*again), guid) << "rebuilt in the holder";
    EXPECT_TRUE(again->IsOccupied());
    world().DestroyNow(&mug->Owner());
    world().DestroyNow(&again->Owner());
  }
}

// Damaged holder records restore what they can, and a character saved in one is left to the palette.
TEST_F(HoldersTest, BadHeldRecordsAreSkippedAndLogged) {
  struct Case {
    const char* record;
    const char* logged;
  };
  // The rows cover a guid no template has, a template that exists but is a character, and a value
  // that is not a JSON object at all. Each must leave the holder free without an exception
  // escaping FromJSON.
  const Case cases[] = {
      {R"({"IOGlass": {"guid": "nowhere"}})", "nowhere Not found"},
      {R"({"IOGlass": {"guid": "mh-kid"}})", "a character saved under the seat is skipped"},
      {R"({"IOGlass": 3})", "no record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    auto* mug = Holder<Derived_IEMugHolder>("Mug");
    mug->FromJSON(nlohmann::json::parse(c.record));
    EXPECT_FALSE(mug->IsOccupied());
    // Nothing clears the log between rows, so each row needs a message of its own; a shared text
    // would let a later row pass on an earlier row's entry.
    EXPECT_TRUE(world().GetLog().Contains(c.logged));
    world().DestroyNow(&mug->Owner());
  }
  auto* stand = Holder<IELadleStand>("Stand", {0, 0, -1}, [](IELadleStand& s) { s.slots = {{0, 0, 0}}; });
  // Three of the four entries are unusable: a character, an unknown guid and a number. They use up
  // no hook, so the ladle, fourth in the list, still ends on hook 0, the only one.
  stand->FromJSON(nlohmann::json::parse(R"({"children": [{"guid": "mh-kid"}, {"guid": "nowhere"}, 4, {"guid": "mh-ladle"}]})"));
  ASSERT_TRUE(stand->ladles[0]);
  EXPECT_EQ(stand->ladles[0]->TemplateGuid(), "mh-ladle") << "the rest is restored";
  // The message must be in the log as soon as Holder returns, so it comes from set-up and not from
  // the first drop.
  auto* bare = Holder<IELadleStand>("Bare");
  EXPECT_TRUE(world().GetLog().Contains("Bare: the stand has no hooks"));
  EXPECT_FALSE(bare->OnHandleInteractee(Make("mh-ladle"))) << "with no hooks nothing is taken";
}

// The seats and the record players keep a held object in their own records; a character is never
// written there.
TEST_F(HoldersTest, SeatsAndPlayersWriteWhatTheyHoldOnceAndRebuildIt) {
  struct Case {
    const char* kind;
    const char* object;
  };
  // The last row is the exception: the bench accepts the kid like any drop, but its record must
  // have no "child" and the rebuilt bench must be empty.
  const Case cases[] = {{"bench", "mh-glass"}, {"trampoline", "mh-towel"}, {"gramophone", "mh-cd"},
                        {"cdholder", "mh-cd"}, {"cloths", "mh-towel"}, {"bench", "mh-kid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.object);
    const std::string kind = c.kind;
    // The type is picked at run time from the row's kind, so this stands in for the Holder
    // template. It is called twice per row, once for the holder that is saved and once for the one
    // that loads.
    auto make = [&](const char* name) -> IEntity* {
      IEntity* e = nullptr;
      if (kind == "bench") e = AddEntity<IOBench>(name, {0, 0, -1});
      if (kind == "trampoline") e = AddEntity<IETrampoline>(name, {0, 0, -1});
      if (kind == "gramophone") e = AddEntity<IOGramophone>(name, {0, 0, -1});
      if (kind == "cdholder") e = AddEntity<IOCDHolder>(name, {0, 0, -1});
      if (kind == "cloths") e = AddEntity<IEClothsHolder>(name, {0, 0, -1});
      e->SetGUID("mh-seat");
      e->SetISystem(hub);
      return e;
    };
    IEntity* holder = make("Holder");
    ASSERT_TRUE(holder->OnHandleInteractee(Make(c.object)));
    Step(30);
    const nlohmann::json saved = holder->ToJSON(nullptr);
    EXPECT_EQ(saved, holder->ToJSON(nullptr));
    const bool character = std::string(c.object) == "mh-kid";
    ASSERT_EQ(saved.contains("child"), !character);
    IEntity* again = make("Again");
    again->FromJSON(saved);
    EXPECT_EQ(HeldGuid(*again), character ? "" : c.object);
    world().DestroyNow(&holder->Owner());
    world().DestroyNow(&again->Owner());
  }
}

TEST_F(HoldersTest, TheRecordPlayerShowsPlayingOnlyWhileItHoldsARecord) {
  engine::SceneObject* notes = world().CreateObject("Notes", &hub->Owner());
  auto* gramophone = Holder<IOGramophone>("Gramophone", {0, 0, -1}, [&](IOGramophone& g) {
    g.isInstrument = true;
    g.particles = notes;
  });
  // Left without a gramophone on purpose: set-up logs the gap, and the last check shows that the
  // holder works all the same.
  auto* holder = Holder<IOCDHolder>("CDHolder", {3, 0, -1});
  EXPECT_TRUE(world().GetLog().Contains("CDHolder: no gramophone linked"));
  EXPECT_FALSE(notes->ActiveSelf()) << "hidden at set-up";
  // The cast is needed for cd_sprite, which belongs to the record's own type and not to IObject.
  auto* cd = dynamic_cast<IOGramophoneCD*>(Make("mh-cd"));
  ASSERT_TRUE(gramophone->OnHandleInteractee(cd));
  EXPECT_TRUE(notes->ActiveSelf());
  EXPECT_EQ(cd->cd_sprite->SortingOrder(), 6);
  EXPECT_TRUE(gramophone->isStatic);
  // Taking the record off is nothing more than clearing its parent. Without a frame in between,
  // the notes must hide and the sprite's sorting order must fall from 6 back to 0.
  cd->SetParent(nullptr);
  EXPECT_FALSE(notes->ActiveSelf());
  EXPECT_EQ(cd->cd_sprite->SortingOrder(), 0);
  EXPECT_TRUE(holder->OnHandleInteractee(cd)) << "a holder without a gramophone still takes the record";
}

// The table takes what comes down onto its front without keeping it; its record is its tops'
// records, entry i for the i-th top, and entries beyond its tops are logged and skipped.
TEST_F(HoldersTest, TheTableKeepsWhatStandsOnItsTopsAndSkipsRecordsBeyondThem) {
  auto* table = AddEntity<Fablewick::DidivurAvuvo::IETable>("Table", {0, -1, -1});
  table->width = 4;
  table->height = 2;
  table->tableHalf = 0.5f;
  // The top is attached under the table and sized before either is bound, and the table is bound
  // first. This is why the test sets things up by hand instead of using Holder.
  auto* top = AddEntity<Core::Entities::IETableTop>("Top", {0, 0.2f, -1}, &table->Owner());
  top->width = 4;
  top->height = 0.4f;
  top->depth = 1;
  table->SetISystem(hub);
  top->SetISystem(hub);
  IObject* low = Make("mh-glass", {0, -1.5f, -3});
  EXPECT_TRUE(table->OnHandleInteractee(low));
  EXPECT_EQ(low->Parent(), nullptr) << "not made its child";
  Step(60);
  EXPECT_NEAR(low->Bottom(), table->Bottom(), 1e-3);
  // The towel below is dropped at this same point, {0, 1, -3}, and the top takes it. The height
  // rules out the table's front only.
  EXPECT_FALSE(table->OnHandleInteractee(Make("mh-glass", {0, 1, -3}))) << "too high above the table";

  ASSERT_TRUE(top->OnHandleInteractee(Make("mh-towel", {0, 1, -3})));
  Step(30);
  const nlohmann::json saved = table->ToJSON(nullptr);
  EXPECT_EQ(saved, table->ToJSON(nullptr));
  ASSERT_EQ(saved["children"].size(), 1u);
  // The nesting follows the scene: the first "children" index picks the top, the second what
  // stands on that top.
  EXPECT_EQ(saved["children"][0]["children"][0]["guid"], "mh-towel");

  // The same top record is entered twice while the second table has a single top. Entry 0 restores
  // the towel; entry 1 has no top to go to and yields the "2 saved table tops but 1" message.
  nlohmann::json extra = saved;
  extra["children"].push_back(saved["children"][0]);
  auto* again = AddEntity<Fablewick::DidivurAvuvo::IETable>("Again", {10, -1, -1});
  auto* againTop = AddEntity<Core::Entities::IETableTop>("Top", {10, 0.2f, -1}, &again->Owner());
  again->SetISystem(hub);
  again->FromJSON(extra);
  EXPECT_EQ(HeldGuid(*againTop), "mh-towel");
  EXPECT_TRUE(world().GetLog().Contains("Again: 2 saved table tops but 1 on the table"));
}

TEST_F(HoldersTest, TheRodKeepsEveryTowelHangingOnIt) {
  auto* rod = Holder<IOHoldingRod>("Rod", {0, 2, -1}, [](IOHoldingRod& r) { r.SetGUID("mh-rod"); });
  // Unlike the mug or cloths holder, the rod does not refuse a second drop while the first towel
  // still hangs.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(rod->OnHandleInteractee(Make("mh-towel")));
  Step(30);
  const nlohmann::json saved = rod->ToJSON(nullptr);
  ASSERT_EQ(saved["children"].size(), 2u);
  auto* again = Holder<IOHoldingRod>("Again", {5, 2, -1});
  again->FromJSON(saved);
  int towels = 0;
  for (const auto& c : again->Owner().Children()) towels += c->GetComponent<IObject>() ? 1 : 0;
  EXPECT_EQ(towels, 2);
}

// As specified: an occupied boat seat sends a dropped character to its exit and leaves the drop
// to the next taker.
TEST_F(HoldersTest, TheBoatSeatTakesOneCharacterAndSendsOthersToItsExit) {
  engine::SceneObject* exit = world().CreateObject("Exit", &hub->Owner());
  exit->transform().SetPosition({5, -2, -1});
  auto* boat = Holder<IOBoatSit>("Boat", {0, 0, -1}, [&](IOBoatSit& b) { b.OnExitHere = exit; });
  IObject* first = Make("mh-kid");
  ASSERT_TRUE(boat->OnHandleInteractee(first));
  EXPECT_FALSE(first->MainCollider()->Enabled()) << "a seated character is not found by drops";
  IObject* second = Make("mh-kid", {-6, -3, -1});
  // The return value is false although the seat acts on the drop: the second kid starts at x -6
  // and is found at the exit's x of 5 after the steps.
  EXPECT_FALSE(boat->OnHandleInteractee(second));
  IObject* glass = Make("mh-glass", {-4, -3, -1});
  EXPECT_FALSE(boat->OnHandleInteractee(glass));
  Step(30);
  EXPECT_EQ(second->Position().x, 5);
  // The glass began at y -3, so ending at -2, the exit's height, shows that the seat moves it as
  // well.
  EXPECT_EQ(glass->Position().y, -2);
  // Leaving the seat by a plain parent change both switches the collider back on and frees the
  // seat, so the kid refused earlier is now taken.
  first->SetParent(nullptr);
  EXPECT_TRUE(first->MainCollider()->Enabled());
  EXPECT_TRUE(boat->OnHandleInteractee(second));
}

TEST_F(HoldersTest, ARiderReachesTheEndAfterOneOverSpeedSecondsAndIsLetGoThere) {
  engine::SceneObject* top = world().CreateObject("Top", &hub->Owner());
  top->transform().SetPosition({-4, 2, -1});
  engine::SceneObject* end = world().CreateObject("End", &hub->Owner());
  end->transform().SetPosition({4, -1.5f, -1});
  auto* slide = Holder<IESlide>("Slide", {0, 0, -1}, [&](IESlide& s) {
    s.moveFrom = top;
    s.moveTo = end;
    s.speed = 0.5f;
    s.onlyFourLegged = true;
  });
  auto* kid = dynamic_cast<HubProbe*>(Make("mh-kid"));
  EXPECT_FALSE(slide->OnHandleInteractee(kid)) << "a four-legged slide refuses a character";
  // The flag is changed after binding and still counts, so the slide reads it at each drop.
  slide->onlyFourLegged = false;
  ASSERT_TRUE(slide->OnHandleInteractee(kid));
  // The 0.1 is a share of the way, not a distance: the kid starts at x 8 and is at -4 within 12
  // frames, where ten steps of 0.1 complete the climb.
  Step(12);  // the climb: linear at 0.1 a frame
  EXPECT_NEAR(kid->Position().x, -4, 0.05f);
  EXPECT_NEAR(kid->Position().y, 2, 0.05f);
  // Taken as a baseline, so releases counted before or during the climb do not matter, only the
  // one at the end.
  const int releases = kid->releases;
  Step(60);
  EXPECT_FALSE(kid->TouchCollider()->Enabled()) << "untouchable while it slides";
  EXPECT_EQ(kid->releases, releases);
  // At speed 0.5 the ride lasts 1 / 0.5 = 2 s, or 120 frames. The two waits after the climb add up
  // to 60 + 62 = 122.
  Step(62);  // 2 s in all
  EXPECT_EQ(kid->releases, releases + 1) << "let go at the end";
  EXPECT_TRUE(kid->TouchCollider()->Enabled());
}

TEST_F(HoldersTest, TheFruitSpawnerRefillsFourSecondsAfterItsFruitIsTaken) {
  // The template is parked at y 40, well away from the spawner, which is given its scene object to
  // copy.
  IObject* fruitTemplate = Make("mh-glass", {0, 40, 0});
  auto* spawner = Holder<IEFruitSpawner>("Spawner", {0, 0, -1}, [&](IEFruitSpawner& s) {
    s.spawnObjects = {&fruitTemplate->Owner()};
    s.spawnPosition = {0, 1, -0.1f};
  });
  Step(2);
  IObject* fruit = nullptr;
  for (const auto& c : spawner->Owner().Children()) fruit = c->GetComponent<IObject>();
  ASSERT_NE(fruit, nullptr) << "the first fruit at once";
  EXPECT_EQ(fruit->GetISystem(), hub) << "bound to the scene, so it can be picked";
  EXPECT_EQ(fruit->LocalPosition(), (engine::Vec3{0, 1, -0.1f}));
  fruit->SetParent(nullptr);
  // 235 frames, just short of the 240 that make 4 s. Ten more bring the count to 245, so the
  // refill has to fall inside that narrow window.
  Step(60 * 4 - 5);
  EXPECT_EQ(spawner->Owner().Children().size(), 0u);
  Step(10);
  EXPECT_EQ(spawner->Owner().Children().size(), 1u) << "the next 4 s later";
  // Ten seconds is more than two further waits, so a spawner that ignored the fruit still on it
  // would have made extra ones.
  Step(600);
  EXPECT_EQ(spawner->Owner().Children().size(), 1u) << "one at a time";

  auto* empty = Holder<IEFruitSpawner>("Empty", {5, 0, -1});
  // Five seconds outlast the 4 s wait, so an entry written at every attempt would push the count
  // above one.
  Step(300);
  EXPECT_EQ(empty->Owner().Children().size(), 0u);
  EXPECT_EQ(world().GetLog().Count("Empty: no fruit to make"), 1) << "logged once";
}

TEST_F(HoldersTest, EachTapOnTheObjectSpawnerMakesAnObjectOnIt) {
  IObject* templ = Make("mh-glass", {0, 40, 0});
  auto* spawner = Holder<IOObjectSpawner>("Spawner", {2, 0, -1}, [&](IOObjectSpawner& s) { s.spawnObject = &templ->Owner(); });
  EXPECT_TRUE(spawner->isStatic);
  EXPECT_TRUE(spawner->OnTap({2, 0}, 0));
  EXPECT_TRUE(spawner->OnTap({2, 0}, 0));
  int made = 0;
  for (const auto& c : spawner->Owner().Children())
    if (auto* object = c->GetComponent<IObject>()) {
      ++made;
      EXPECT_EQ(object->Parent(), spawner);
      EXPECT_EQ(object->GetISystem(), hub);
      EXPECT_EQ(object->LocalPosition(), (engine::Vec3{0, 0, 0}));
    }
  // The checks in the loop run only for objects that exist, so this count is what fails if the
  // taps made nothing.
  EXPECT_EQ(made, 2);
}

}  // namespace
