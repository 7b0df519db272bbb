/*
 * Drives an oven by taps, dropped food, time steps and JSON records, and checks which state it
 * shows, what it holds and what it logs. The fixture loads the asset bundle and builds the hub
 * before the first oven, because MakeOven takes its plate template from the loader and joins the
 * oven to the hub. Food goes in through OnHandleInteractee, Step lets it cook, and Dish then finds
 * the result on the plate inside. The save tests pass the output of ToJSON to FromJSON of a second
 * oven and expect it to end up like the first.
 */
#include "game/objects/common/IOOven.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/core/storage/AssetLoader.h"
#include "game/objects/common/IOPlateSimple.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOEatableAdvanced;
using Core::Entities::IObject;
using Core::Entities::IOOven;
using Core::Entities::IOPlateSimple;

// An oven with two states (0 closed, 1 open) and the test bundle's dough, which bakes into a bun.
class OvenTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    // The bundle list has to be set before Init, and a Step is run before the first asset is asked
    // for by its guid.
    loader->requiredAssetBundles = {"bundles/taps"};
    loader->Init();
    Step();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
    oven = MakeOven();
  }
  // Only the first state object starts active, so a new oven is shown closed. With states = 0 it
  // has nothing to cycle through, a case the tap test uses.
  IOOven* MakeOven(const char* name = "Oven", int states = 2) {
    auto* made = AddEntity<IOOven>(name, {0, 0, -0.5f});
    for (int i = 0; i < states; ++i) {
      made->states.emplace_back(world().CreateObject(fmt::format("State{}", i), &made->Owner()));
      made->states.back()->SetActive(i == 0);
    }
    made->stillObject = world().CreateObject("Still", &made->Owner());
    made->animObject = world().CreateObject("Cooking", &made->Owner());
    made->animObject->SetActive(false);
    made->holdPoint = {0, -0.2f, -0.1f};
    // Differs from the 1 x 1 touch box expected of a closed oven, so a test can tell from the size
    // which of the two is in use.
    made->openColliderSize = {2, 2};
    made->plateTemplate = loader->LoadAssetByGUID<IOPlateSimple>("taps-plate");
    made->templateGuid = "oven-guid";
    // Joins the hub last, when the states, plate template and collider size are already filled in.
    made->SetISystem(hub);
    return made;
  }
  // Places a copy of a bundle template under the hub and leaves the template itself alone. The
  // result is null when the loader finds no T under the guid.
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 at) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world().Instantiate(templ->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    T* made = copy->GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }
  // Gives the index of the single active state object, or -2 when none or several are active. With
  // states 0 and 1 both active, count is 2 and the result is -2, so two pictures shown at once
  // fail a comparison with CurrentState.
  static int Shown(const IOOven& o) {
    int active = -1, count = 0;
    for (size_t i = 0; i < o.states.size(); ++i)
      if (o.states[i]->ActiveSelf()) {
        active = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? active : -2;
  }
  // A touch collider that is missing or not a box gives -1 x -1, which equals no expected size, so
  // the check fails without a null access.
  static engine::Vec2 TouchSize(IOOven& o) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(o.TouchCollider());
    return box ? box->Size() : engine::Vec2{-1, -1};
  }
  // Null means either no plate inside or an empty plate; food lying directly in the oven is not
  // found this way.
  static IOEatableAdvanced* Dish(const IOOven& o) {
    IOPlateSimple* plate = o.PlateInside();
    return plate && !plate->Child().empty() ? plate->Child().front().Get() : nullptr;
  }

  AssetLoader* loader = nullptr;
  IOOven* oven = nullptr;
};

// Taps cycle the states; open states take the open touch box and let things be dropped in (main
// collider on), the closed state neither.
TEST_F(OvenTest, TapsCycleTheStatesAndOnlyAnOpenOvenTakesDrops) {
  IOOven* three = MakeOven("Oven3", 3);
  struct Case {
    IOOven* o;
    int taps, state;
  };
  // Taps add up over the cases of one oven: the first goes 0, 1, 0, and the one with three states
  // goes from 0 to 2 and then wraps to 0.
  for (const Case& c : {Case{oven, 0, 0}, Case{oven, 1, 1}, Case{oven, 1, 0}, Case{three, 2, 2}, Case{three, 1, 0}}) {
    SCOPED_TRACE(fmt::format("{} after {} more taps", c.o->Owner().Name(), c.taps));
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(c.o->OnTap({0, 0}, 0));
    EXPECT_EQ(c.o->CurrentState(), c.state);
    EXPECT_EQ(Shown(*c.o), c.state);
    // Any state but 0 counts as open, so state 2 of the larger oven must take drops as well.
    const bool open = c.state != 0;
    EXPECT_EQ(c.o->MainCollider()->Enabled(), open);
    EXPECT_EQ(TouchSize(*c.o), open ? engine::Vec2(2, 2) : engine::Vec2(1, 1));
  }
  IOOven* none = MakeOven("Empty", 0);
  EXPECT_TRUE(none->OnTap({0, 0}, 0));
  EXPECT_EQ(none->CurrentState(), 0);
  EXPECT_TRUE(LogHas("Empty: no states to cycle through"));
}

// A raw food dropped in the open oven closes it and cooks; the dish comes out on a new plate, the
// oven opens, and it stays open until that plate is taken.
TEST_F(OvenTest, RawFoodIsCookedAndServedOnANewPlateThatMustBeTakenBeforeItCloses) {
  oven->OnTap({0, 0}, 0);
  auto* dough = Spawn<IOEatableAdvanced>("taps-dough", {0, 1, -1});
  ASSERT_NE(dough, nullptr);
  ASSERT_TRUE(oven->OnHandleInteractee(dough));
  EXPECT_EQ(dough->Parent(), oven);
  EXPECT_EQ(oven->CurrentState(), 0) << "it closes on the food";
  EXPECT_TRUE(oven->created);
  EXPECT_FALSE(oven->TouchCollider()->Enabled()) << "no tap while it cooks";
  EXPECT_TRUE(oven->animObject->ActiveSelf());
  EXPECT_FALSE(oven->stillObject->ActiveSelf());
  Step(10);
  IOEatableAdvanced* bun = Dish(*oven);
  ASSERT_NE(bun, nullptr) << "served on a plate inside the oven";
  EXPECT_TRUE(bun->Prepared());
  EXPECT_EQ(bun->Owner().Name(), "TapsBun");
  EXPECT_TRUE(oven->PlateInside()->isSpawned);
  EXPECT_EQ(oven->PlateInside()->LocalPosition(), oven->holdPoint);
  EXPECT_EQ(oven->CurrentState(), 1) << "open again after cooking";
  EXPECT_FALSE(oven->created);
  EXPECT_TRUE(oven->TouchCollider()->Enabled());
  EXPECT_TRUE(LogHas("Oven serves TapsBun on TapsPlate"));

  // Three taps are an odd number on purpose of the check: if they cycled, the states would run 1,
  // 0, 1, 0 and the end would differ from 1. Two taps would end at 1 either way.
  for (int i = 0; i < 3; ++i) oven->OnTap({0, 0}, 0);
  EXPECT_EQ(oven->CurrentState(), 1) << "the served plate keeps it open";
  EXPECT_FALSE(oven->OnHandleInteractee(Spawn<IOEatableAdvanced>("taps-dough", {0, 1, -1}))) << "full";

  // Detaching the plate is what frees the oven here; the next tap then goes from 1 to 0.
  oven->PlateInside()->SetParent(nullptr);
  EXPECT_TRUE(oven->OnTap({0, 0}, 0));
  EXPECT_EQ(oven->CurrentState(), 0);
}

// Each refused object must also leave the oven open, since closing on it would show as state 0.
TEST_F(OvenTest, ItTakesOnlyRawFoodOrAPlateOfRawFood) {
  oven->OnTap({0, 0}, 0);
  auto* bun = Spawn<IOEatableAdvanced>("taps-bun", {0, 1, -1});
  bun->prepared = true;
  auto* prop = Spawn<IObject>("taps-prop", {0, 1, -1});
  auto* empty = Spawn<IOPlateSimple>("taps-plate", {2, 1, -1});
  EXPECT_FALSE(oven->OnHandleInteractee(bun)) << "a dish is not cooked again";
  EXPECT_FALSE(oven->OnHandleInteractee(prop));
  EXPECT_FALSE(oven->OnHandleInteractee(empty));
  EXPECT_EQ(oven->CurrentState(), 1);

  // The player's plate goes back to its start rather than vanishing; the dough cooks.
  auto* plate = Spawn<IOPlateSimple>("taps-plate", {-2, 1, -1});
  plate->StartPosition = {-2, 1, -1};
  auto* dough = Spawn<IOEatableAdvanced>("taps-dough", {-2, 1.5f, -1});
  plate->PlaceEatable(dough);
  ASSERT_TRUE(oven->OnHandleInteractee(plate));
  EXPECT_EQ(dough->Parent(), oven);
  // The Ref can be tested after the steps to see whether the plate still exists, which a raw
  // pointer cannot tell.
  engine::Ref<IOPlateSimple> kept(plate);
  Step(400);
  ASSERT_TRUE(kept) << "a placed plate is never destroyed";
  EXPECT_NEAR(kept->Position().x, -2, 1e-3) << "back at its start";
  EXPECT_GT(kept->Position().y, -5);
  EXPECT_NE(Dish(*oven), nullptr);
}

// The oven saves its state and what it holds once; a new oven rebuilt from the record holds the
// same, and damaged records are logged and skipped while the rest comes back.
TEST_F(OvenTest, StateAndContentsAreSavedOnceAndRebuilt) {
  oven->OnTap({0, 0}, 0);
  oven->OnHandleInteractee(Spawn<IOEatableAdvanced>("taps-dough", {0, 1, -1}));
  Step(10);
  ASSERT_NE(Dish(*oven), nullptr);
  const nlohmann::ordered_json record = oven->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  ASSERT_TRUE(record.contains("child"));
  EXPECT_EQ(record["child"]["guid"], "taps-plate");
  ASSERT_EQ(record["child"]["children"].size(), 1u);
  EXPECT_EQ(record["child"]["children"][0]["guid"], "taps-bun");
  EXPECT_EQ(record["child"]["children"][0]["prepared"], true);

  IOOven* again = MakeOven("Oven2");
  // Going through text, as a stored save would, also turns the ordered record into plain json,
  // which sorts its keys, so loading cannot depend on the order in which ToJSON wrote them.
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  Step(5);
  EXPECT_EQ(again->CurrentState(), 1);
  EXPECT_EQ(Shown(*again), 1);
  ASSERT_NE(again->PlateInside(), nullptr);
  EXPECT_EQ(again->PlateInside()->LocalPosition(), again->holdPoint);
  ASSERT_NE(Dish(*again), nullptr);
  again->OnTap({0, 0}, 0);
  EXPECT_EQ(again->CurrentState(), 1) << "the rebuilt plate keeps it open too";
  int plates = 0;
  // ActiveSelf adds 1 or 0, so inactive plates are left out of the sum.
  for (IOPlateSimple* p : hub->Owner().GetComponentsInChildren<IOPlateSimple>()) plates += p->Owner().ActiveSelf();
  EXPECT_EQ(plates, 2) << "one in each oven, none loose";

  IOOven* damaged = MakeOven("Oven3");
  // The states are, in turn, past the last index 1, not a number and not a string; the contents
  // are an unknown guid, not an object, and a real asset of the wrong kind. The same oven takes
  // all three, so none may leave anything behind for the next.
  for (const char* bad : {R"({"state": "7", "child": {"guid": "no-such-food"}})", R"({"state": "shut", "child": 4})",
                          R"({"state": [1], "child": {"guid": "taps-prop", "pos_x": "3", "pos_y": "0", "pos_z": "-1"}})"}) {
    SCOPED_TRACE(bad);
    damaged->FromJSON(nlohmann::json::parse(bad));
    EXPECT_EQ(damaged->CurrentState(), 0);
    EXPECT_EQ(damaged->FoodInside(), nullptr);
    EXPECT_EQ(damaged->PlateInside(), nullptr);
  }
  EXPECT_TRUE(LogHas("Oven3: saved state"));
  EXPECT_TRUE(LogHas("Oven3: the saved content is skipped"));
  EXPECT_TRUE(LogHas("Oven3: TapsProp is neither food nor a plate"));
}

// The record is taken before any Step, so it holds state 0 and the raw dough itself, with no
// plate. Loading must set created again at once, and the dish is then served as after an ordinary
// drop.
TEST_F(OvenTest, FoodSavedWhileCookingCooksOnWhenTheRoomIsRebuilt) {
  oven->OnTap({0, 0}, 0);
  oven->OnHandleInteractee(Spawn<IOEatableAdvanced>("taps-dough", {0, 1, -1}));
  const nlohmann::ordered_json record = oven->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "0");
  EXPECT_EQ(record["child"]["guid"], "taps-dough");
  IOOven* again = MakeOven("Oven2");
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_TRUE(again->created);
  Step(10);
  EXPECT_NE(Dish(*again), nullptr);
  EXPECT_EQ(again->CurrentState(), 1);
}

}  // namespace
