#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/storage/AssetLoader.h"
#include "game/objects/town/IOStove.h"
#include "game/objects/town/IOUtensils.h"
#include "game/objects/town/Oven_Apartment.h"
#include "game/objects/town/PartyCake.h"
#include "support/HubWorld.h"

namespace {

using namespace Core::Entities;
using ID = Core::ID;

const engine::Color kCooked{0.5f, 0.25f, 0, 1};

// A hub whose asset resolver knows the town test bundle: a stove, a pot, a food, a cake stand and
// a cake, by GUID.
class KitchenPartyTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/towntest"};
    loader->Init();
    Step();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  template <class T>
  T* Make(const char* guid, engine::Vec3 at) {
    return dynamic_cast<T*>(hub->GenerateIObject({{"guid", guid}, {"pos_x", std::to_string(at.x)},
                                                  {"pos_y", std::to_string(at.y)}, {"pos_z", std::to_string(at.z)}}));
  }
  static engine::Color ColourOf(IObject& o) { return o.Owner().GetComponent<engine::SpriteRenderer>()->GetColor(); }
  AssetLoader* loader = nullptr;
};

// Food tints only when it goes into a pot already standing on the stove; turning the stove off
// does not stop it, taking the pot off does.
TEST_F(KitchenPartyTest, FoodCooksInAPotStandingOnTheStove) {
  auto* stove = Make<IOStove>("town-stove", {0, -2, -1});
  auto* pot = Make<IOUtensils>("town-pot", {3, -3, -1});
  auto* early = Make<IOSimple>("town-food", {5, -3, -1});
  auto* late = Make<IOSimple>("town-food", {6, -3, -1});
  ASSERT_TRUE(stove && pot && early && late);
  EXPECT_EQ(stove->id, ID::STOVE);
  EXPECT_EQ(pot->id, ID::UTENSILS);
  EXPECT_TRUE(pot->onReleaseFilter.IsMatch(ID::STOVE));
  ASSERT_TRUE(pot->OnHandleInteractee(early));
  ASSERT_TRUE(stove->OnHandleInteractee(pot));
  auto* second = Make<IOUtensils>("town-pot", {8, -3, -1});
  EXPECT_FALSE(stove->OnHandleInteractee(second)) << "one pot at a time";
  EXPECT_FALSE(stove->OnHandleInteractee(late)) << "only pots";
  ASSERT_TRUE(pot->OnHandleInteractee(late));
  EXPECT_TRUE(stove->OnTap({0, 0}, 0));
  EXPECT_EQ(stove->currentState, 1);
  EXPECT_TRUE(stove->OnTap({0, 0}, 0));
  EXPECT_EQ(stove->currentState, 0) << "off again: the pot keeps cooking";
  Seconds(2);
  EXPECT_EQ(ColourOf(*early), engine::Color::White()) << "put in before the pot reached the stove";
  const engine::Color browning = ColourOf(*late);
  EXPECT_LT(browning.g, 1);
  pot->SetParent(nullptr);
  Seconds(1);
  EXPECT_EQ(ColourOf(*late), browning) << "off the stove the tint stops";
}

// The tint follows its food: once the food is gone the tint ends; a food taken out keeps tinting
// while the pot stays on the stove.
TEST_F(KitchenPartyTest, TheTintEndsWithItsFood) {
  auto* stove = Make<IOStove>("town-stove", {0, -2, -1});
  auto* pot = Make<IOUtensils>("town-pot", {3, -3, -1});
  ASSERT_TRUE(stove->OnHandleInteractee(pot));
  auto* kept = Make<IOSimple>("town-food", {5, -3, -1});
  auto* eaten = Make<IOSimple>("town-food", {6, -3, -1});
  pot->OnHandleInteractee(kept);
  pot->OnHandleInteractee(eaten);
  ASSERT_EQ(pot->tints.size(), 2u);
  Seconds(0.5f);
  kept->SetParent(nullptr);
  EXPECT_EQ(pot->obj.size(), 2u) << "a plain prop (not fruit or food) stays listed";
  const engine::Color then = ColourOf(*kept);
  world().Destroy(&eaten->Owner());
  Seconds(1);
  EXPECT_FALSE(world().Routines().IsRunning(pot->tints[1]));
  EXPECT_TRUE(world().Routines().IsRunning(pot->tints[0]));
  EXPECT_LT(ColourOf(*kept).g, then.g);
}

// The stove keeps its pot and the pot its food, each once; rebuilt, the food is back in the pot on
// the stove, and saved again the record is the same.
TEST_F(KitchenPartyTest, StovePotAndFoodComeBackNestedAsSaved) {
  auto* stove = Make<IOStove>("town-stove", {0, -2, -1});
  auto* pot = Make<IOUtensils>("town-pot", {3, -3, -1});
  ASSERT_TRUE(stove->OnHandleInteractee(pot));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(pot->OnHandleInteractee(Make<IOSimple>("town-food", {5, -3, -1})));
  Seconds(1);
  const nlohmann::ordered_json saved = stove->ToJSON(nlohmann::ordered_json::object());
  ASSERT_EQ(saved["children"].size(), 1u);
  EXPECT_EQ(saved["children"][0]["guid"], "town-pot");
  EXPECT_EQ(saved["children"][0]["children"].size(), 2u);
  EXPECT_EQ(saved["name"], stove->Owner().Name());
  world().Destroy(&stove->Owner());
  Step();

  auto* again = Make<IOStove>("town-stove", {0, -2, -1});
  again->FromJSON(nlohmann::json(saved));
  ASSERT_NE(again->obj.Get(), nullptr);
  EXPECT_EQ(again->obj->obj.size(), 2u);
  for (const auto& food : again->obj->obj) EXPECT_EQ(food->Parent(), again->obj.Get());
  EXPECT_EQ(again->ToJSON(nlohmann::ordered_json::object()).dump(), saved.dump());
}

// A stove record of the older flat form puts its first pot on the stove and the rest in the pot.
TEST_F(KitchenPartyTest, AnOldFlatStoveRecordPutsTheFoodBackInThePot) {
  auto* stove = Make<IOStove>("town-stove", {0, -2, -1});
  auto record = [](const char* guid) {
    return nlohmann::json{{"guid", guid}, {"pos_x", "0"}, {"pos_y", "-1"}, {"pos_z", "-1"}};
  };
  stove->FromJSON({{"name", "Stove"}, {"children", {record("town-pot"), record("town-food"), record("nowhere"), record("town-food")}}});
  ASSERT_NE(stove->obj.Get(), nullptr);
  EXPECT_EQ(stove->obj->obj.size(), 2u);
  EXPECT_TRUE(world().GetLog().Contains("nowhere Not found"));
}

class ApartmentOvenTest : public KitchenPartyTest {
 protected:
  Oven_Apartment* MakeOven(int doorState) {
    auto* oven = Make<Oven_Apartment>("town-oven", {0, -2, -1});
    oven->ovendoor->SetISystem(hub);
    oven->ovendoor->SetCurrentState(doorState);
    oven->ovendoor->UpdateState();
    return oven;
  }
};

// Food into an open oven shuts the door and rings 1 s later; into a closed one the door opens and
// nothing rings. Either way it gets flames and bakes; the next food waits 2 s after one left.
TEST_F(ApartmentOvenTest, FoodTogglesTheDoorGetsFlamesAndBakes) {
  struct Case {
    int door;
    int after;
    bool rings;
  };
  for (const Case& c : {Case{1, 0, true}, Case{0, 1, false}}) {
    SCOPED_TRACE(c.door);
    world().GetLog().Clear();
    Oven_Apartment* oven = MakeOven(c.door);
    auto* food = Make<IOSimple>("town-food", {3, -3, -1});
    food->id = ID::EATABLE;
    ASSERT_TRUE(oven->OnHandleInteractee(food));
    EXPECT_EQ(oven->cookedFood.Get(), food);
    ASSERT_NE(oven->copy.Get(), nullptr);
    EXPECT_EQ(oven->copy->Parent(), &food->Owner());
    Seconds(2);
    EXPECT_EQ(oven->ovendoor->CurrentState(), c.after);
    EXPECT_LT(ColourOf(*food).g, 1);
    auto* next = Make<IOSimple>("town-food", {4, -3, -1});
    next->id = ID::EATABLE;
    EXPECT_FALSE(oven->OnHandleInteractee(next)) << "one food at a time";
    food->SetParent(nullptr);
    Seconds(1);
    EXPECT_FALSE(oven->OnHandleInteractee(next)) << "still within 2 s";
    Seconds(1.2f);
    EXPECT_TRUE(oven->OnHandleInteractee(next));
    EXPECT_NE(oven->copy.Get(), nullptr) << "every food gets flames";
    world().Destroy(&oven->Owner());
    world().Destroy(&food->Owner());
    Step();
  }
}

TEST_F(ApartmentOvenTest, TheFoodInsideComesBackBehindAClosedDoorAndBakesAgain) {
  Oven_Apartment* oven = MakeOven(1);
  auto* food = Make<IOSimple>("town-food", {3, -3, -1});
  food->id = ID::EATABLE;
  ASSERT_TRUE(oven->OnHandleInteractee(food));
  Seconds(1);
  const nlohmann::ordered_json saved = oven->ToJSON(nlohmann::ordered_json::object());
  ASSERT_EQ(saved["children"].size(), 1u);
  world().Destroy(&oven->Owner());
  Step();
  Oven_Apartment* again = MakeOven(1);
  again->FromJSON(nlohmann::json(saved));
  ASSERT_NE(again->cookedFood.Get(), nullptr);
  EXPECT_EQ(again->ovendoor->CurrentState(), 0);
  Seconds(1);
  EXPECT_LT(ColourOf(*again->cookedFood).g, 1);
  EXPECT_EQ(again->ToJSON(nlohmann::ordered_json::object())["children"].size(), 1u);
}

class CakeTest : public KitchenPartyTest {
 protected:
  Toppings_BP* Topping(Toppings kind, engine::Vec3 at = {5, -3, -1}) {
    auto* t = Make<Toppings_BP>("town-topping", at);
    t->toppingsType = kind;
    return t;
  }
};

// Three slot toppings fill the three slots from the last to the first; the candle goes on top; a
// sticker is taken but stays where it was let go.
TEST_F(CakeTest, ToppingsFillTheSlotsFromTheLast) {
  auto* cake = Make<BirthdayCake_BP>("town-cake", {0, -2, -1});
  ASSERT_EQ(cake->Toppings1Pos.size(), 3u);
  std::vector<Toppings_BP*> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(Topping(Toppings::Toppings_1));
    ASSERT_TRUE(cake->OnHandleInteractee(made.back()));
    Step();
  }
  Toppings_BP* candle = Topping(Toppings::Candle);
  ASSERT_TRUE(cake->OnHandleInteractee(candle));
  Toppings_BP* sticker = Topping(Toppings::Toppings_3, {6, -3, -1});
  ASSERT_TRUE(cake->OnHandleInteractee(sticker));
  Seconds(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(made[i]->Owner().Parent(), cake->Toppings1Pos[2 - i].Get()) << i;
  EXPECT_EQ(candle->Owner().Parent(), cake->CandlePos.Get());
  EXPECT_NEAR(sticker->Position().x, 6, 1e-3);
  Toppings_BP* extra = Topping(Toppings::Toppings_1, {7, -3, -1});
  ASSERT_TRUE(cake->OnHandleInteractee(extra));
  Seconds(1);
  EXPECT_NEAR(extra->Position().x, 7, 1e-3) << "no slot left";
}

// The stand keeps its cake; stickers leave fading decorations; the dressing bottle squirts one free
// spot a second over the stand, none over a cake proper, and stops when moved away.
TEST_F(CakeTest, TheStandKeepsItsCakeAndTakesDecorations) {
  auto* stand = Make<BirthdayCakeBase_BP>("town-cake-stand", {0, -2, -1});
  auto* cake = Make<BirthdayCake_BP>("town-cake", {4, -3, -1});
  ASSERT_TRUE(stand->OnHandleInteractee(cake));
  EXPECT_FALSE(stand->OnHandleInteractee(Topping(Toppings::Toppings_1)));
  Toppings_BP* sticker = Topping(Toppings::Toppings_3);
  const int before = stand->Owner().ChildCount();
  ASSERT_TRUE(stand->OnHandleInteractee(sticker));
  EXPECT_EQ(stand->Owner().ChildCount(), before + 1);
  Seconds(1);
  const nlohmann::ordered_json saved = stand->ToJSON(nlohmann::ordered_json::object());
  ASSERT_EQ(saved["children"].size(), 1u);
  EXPECT_EQ(saved["children"][0]["guid"], "town-cake");

  auto* bottle = Make<DressingBottle_BP>("town-dressing", {6, -3, -1});
  EXPECT_TRUE(bottle->OnHoverEnter(cake));
  Seconds(1.5f);
  for (const auto& spot : stand->dressingPos) EXPECT_EQ(spot->ChildCount(), 0) << "nothing over a cake proper";
  bottle->OnHoverExit(cake);
  EXPECT_TRUE(bottle->OnHoverEnter(stand));
  Seconds(2.1f);
  int squirted = 0;
  for (const auto& spot : stand->dressingPos) squirted += spot->ChildCount();
  EXPECT_EQ(squirted, 2);
  bottle->OnHoverExit(stand);
  Seconds(2);
  int later = 0;
  for (const auto& spot : stand->dressingPos) later += spot->ChildCount();
  EXPECT_EQ(later, 2);

  world().Destroy(&stand->Owner());
  Step();
  auto* again = Make<BirthdayCakeBase_BP>("town-cake-stand", {0, -2, -1});
  again->FromJSON(nlohmann::json(saved));
  EXPECT_EQ(again->ToJSON(nlohmann::ordered_json::object()).dump(), saved.dump());
}

}  // namespace
