/*
 * Drives food through a simulated hub: its colours decide whether a juicer or a pot will take it,
 * a knife on a board turns it into slices, and two foods merge into an entry they share. Each test
 * builds its scene with MakeFood, calls the same handlers that play would, lets time pass with
 * Seconds and then reads fields, replacements and the log. Colours must be set before SetISystem,
 * since binding a food to the hub is what settles its kind.
 */
#include "game/bases/common/IOEatableAdvanced.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IEChoppingPad.h"
#include "game/objects/common/IEJuicer.h"
#include "game/bases/common/IEMugHolder.h"
#include "game/objects/common/IOColdron.h"
#include "game/objects/common/IOGlass.h"
#include "game/objects/common/IOKnife.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOEatableAdvanced;
using Fablewick::DidivurAvuvo::IOEatableItem;

class FoodTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
    // Templates live off the hub, far away, as a bundle's would.
    templates = world().CreateObject("Templates");
    templates->transform().SetPosition({200, 200, 0});
    // Left unbound on purpose: the slice only serves as the pattern that cutting and combining
    // turn a food into, and its parent keeps it out of the hub's children that Made searches.
    slice = MakeFood<IOEatableAdvanced>("Slice", templates, {200, 200, 0}, false);
    slice->spawnable = true;
  }
  // The collider and sprite renderer go on before the food component, so they are already there
  // when it is added. Pass bind as false when colours still have to be set, and call SetISystem
  // afterwards.
  template <class T = IOEatableItem>
  T* MakeFood(const char* name, engine::SceneObject* parent, engine::Vec3 at, bool bind = true) {
    engine::SceneObject* owner = world().CreateObject(name, parent);
    owner->transform().SetPosition(at);
    owner->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 0.4f});
    owner->AddComponent<engine::SpriteRenderer>();
    T* food = owner->AddComponent<T>();
    if (bind) food->SetISystem(hub);
    return food;
  }
  // Looks only at the hub's direct children and returns the first with this exact name that also
  // carries a T. A child of the same name without a T does not end the search, and null means
  // there is none.
  template <class T>
  T* Made(const char* name) {
    for (const auto& child : hub->Owner().Children())
      if (child->Name() == name)
        if (T* found = child->GetComponent<T>()) return found;
    return nullptr;
  }
  // Steps run at 60 to the second. Adding 0.5 rounds to the nearest step, so a product that lands
  // just under a whole number, such as 5.9999 for 0.1 s, still gives 6 steps and not 5.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  engine::SceneObject* templates = nullptr;
  IOEatableAdvanced* slice = nullptr;
};

TEST_F(FoodTest, TheTwoColoursDecideTheKindAndBothBecomeOpaque) {
  struct Case {
    engine::Color juice, eatable;
    bool juiceable, pot;
    engine::Color eatableAfter;
  };
  // Orange has an alpha of 0 and still counts as a colour, so a missing colour is told by its red,
  // green and blue, not by its alpha.
  const engine::Color orange{1, 0.5f, 0, 0}, brown{0.4f, 0.2f, 0, 0.5f}, none = engine::Color::Clear();
  // With only a juice colour the food takes that as its eatable colour too, so it suits both
  // juicer and pot. With only an eatable colour it suits the pot alone. With neither it suits
  // nothing, yet its alpha still becomes 1.
  for (const Case& c : {Case{orange, brown, true, true, {0.4f, 0.2f, 0, 1}}, Case{orange, none, true, true, {1, 0.5f, 0, 1}},
                        Case{none, brown, false, true, {0.4f, 0.2f, 0, 1}}, Case{none, none, false, false, {0, 0, 0, 1}}}) {
    SCOPED_TRACE(fmt::format("juice {} eatable {}", c.juice.r, c.eatable.r));
    auto* food = MakeFood<IOEatableAdvanced>("Fruit", &hub->Owner(), {0, 0, -1}, false);
    food->juiceColor = c.juice;
    food->eatableColor = c.eatable;
    food->SetISystem(hub);
    EXPECT_EQ(food->Juiceable(), c.juiceable);
    EXPECT_EQ(food->InteractableWithPot(), c.pot);
    EXPECT_EQ(food->eatableColor, c.eatableAfter);
    EXPECT_EQ(food->juiceColor.a, 1) << "opaque is 1, never a channel above 1";
    EXPECT_LE(food->eatableColor.a, 1);
  }
}

TEST_F(FoodTest, BreadCutOnTheBoardBecomesSlicesAndComesBackToItsStart) {
  engine::SceneObject* boardObject = world().CreateObject("Board", &hub->Owner());
  boardObject->transform().SetPosition({2, -1, -0.5f});
  boardObject->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.4f});
  auto* board = boardObject->AddComponent<Core::Entities::IEChoppingPad>();
  board->baseline = {0, 0.3f, -0.1f};
  board->SetISystem(hub);
  auto* bread = MakeFood("Bread", &hub->Owner(), {-4, -2, -1});
  bread->cuttedTemplate = slice;
  auto* knife = AddEntity<Core::Entities::IOKnife>("Knife", {5, -2, -1});
  knife->SetISystem(hub);
  // Read before the board takes the bread, because the last checks compare against where it stood
  // at first.
  const engine::Vec3 start = bread->StartPosition;

  ASSERT_TRUE(board->OnHandleInteractee(bread));
  EXPECT_TRUE(bread->Cutable());
  EXPECT_FALSE(board->OnHandleInteractee(MakeFood("Other", &hub->Owner(), {0, 0, -1}))) << "one food at a time";
  EXPECT_TRUE(knife->OnHoverEnter(bread));
  EXPECT_TRUE(knife->OnHover(bread));
  EXPECT_TRUE(knife->playingAnim);
  // Hovering again while the knife is still moving is accepted but must not begin a second cut.
  EXPECT_TRUE(knife->OnHover(bread));
  Seconds(1);
  EXPECT_FALSE(knife->playingAnim);
  // The bread is a plain IOEatableItem while its template is the advanced kind, so the cast shows
  // that the replacement came from the template.
  auto* cut = dynamic_cast<IOEatableAdvanced*>(bread->LastReplacement());
  ASSERT_NE(cut, nullptr) << "cut once";
  EXPECT_TRUE(cut->Cutted());
  EXPECT_EQ(cut->Parent(), board) << "the slices lie on the board";
  EXPECT_TRUE(LogHas("Bread turned into Slice"));
  EXPECT_LT(bread->Position().y, -10) << "the used bread waits out of sight, below the room";
  bread->templateGuid = "bread";
  const nlohmann::ordered_json waiting = bread->ToJSON(nullptr);
  EXPECT_EQ(waiting["pos_y"], "-2") << "saved at its start, never out of sight";
  // With the second above, 6.5 s have passed since the knife began, enough for the bread to return
  // and be ready for another cut.
  Seconds(5.5f);
  EXPECT_NEAR(bread->Position().x, start.x, 1e-3);
  EXPECT_TRUE(bread->Cutable());
}

TEST_F(FoodTest, TwoFoodsSharingAnEntryBecomeThatEntryAndAFoodNeverCombinesWithItself) {
  auto* jam = MakeFood<IOEatableAdvanced>("Jam", &hub->Owner(), {0, 0, -1});
  auto* bread = MakeFood<IOEatableAdvanced>("Bread", &hub->Owner(), {1, 0, -1});
  auto* cheese = MakeFood<IOEatableAdvanced>("Cheese", &hub->Owner(), {2, 0, -1});
  jam->processedEatable = {slice};
  // Entries are results, not partners: bread lists cheese, but cheese lists only jam, so the two
  // share nothing and do not combine. Bread and jam both list slice.
  bread->processedEatable = {cheese, slice};
  cheese->processedEatable = {jam};
  jam->spawnable = true;
  EXPECT_FALSE(bread->OnHandleInteractee(bread));
  EXPECT_FALSE(bread->OnHandleInteractee(cheese)) << "no common entry";
  ASSERT_TRUE(bread->OnHandleInteractee(jam));
  // The index counts in the list of the food that was asked: slice is entry 1 for bread, though it
  // is entry 0 for jam.
  EXPECT_EQ(bread->index, 1);
  Seconds(0.1f);
  ASSERT_NE(bread->LastReplacement(), nullptr);
  EXPECT_EQ(bread->LastReplacement()->Owner().Name(), "Slice");
  EXPECT_EQ(Made<IOEatableAdvanced>("Jam"), nullptr) << "the spawned jam is used up";
}

TEST_F(FoodTest, AJuicerTakesOnlyJuiceableFruitAndAPotBoilsFoodIntoItsColour) {
  engine::SceneObject* owner = world().CreateObject("Juicer", &hub->Owner());
  owner->AddComponent<engine::BoxCollider2D>();
  engine::SceneObject* holderObject = world().CreateObject("Holder", owner);
  holderObject->AddComponent<engine::BoxCollider2D>();
  auto* holder = holderObject->AddComponent<Core::Entities::IEMugHolder>();
  auto* juicer = owner->AddComponent<Core::Entities::IEJuicer>();
  juicer->SetISystem(hub);
  holder->SetISystem(hub);
  engine::SceneObject* glassObject = world().CreateObject("Glass", &hub->Owner());
  glassObject->AddComponent<engine::BoxCollider2D>();
  world().CreateObject("filler", glassObject)->AddComponent<engine::SpriteRenderer>();
  auto* glass = glassObject->AddComponent<Core::Entities::IOGlass>();
  glass->SetISystem(hub);
  ASSERT_TRUE(holder->OnHandleInteractee(glass));

  auto* bread = MakeFood("Bread", &hub->Owner(), {-4, -2, -1});
  EXPECT_FALSE(juicer->OnHandleInteractee(bread));
  // Bound only after its juice colour is set; the bread above was bound without one and is
  // refused.
  auto* orange = MakeFood("Orange", &hub->Owner(), {-3, -2, -1}, false);
  orange->juiceColor = {1, 0.5f, 0, 1};
  orange->SetISystem(hub);
  ASSERT_TRUE(juicer->OnHandleInteractee(orange));
  // Long enough for both the pressing and the filling that follows it.
  Seconds(3);
  EXPECT_EQ(glass->LiquidColor(), engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(glass->Level(), 1);

  auto* pot = AddEntity<Core::Entities::IOColdron>("Pot", {4, -2, -1});
  pot->iscookingpot = true;
  pot->liquidSprites.emplace_back(pot->Owner().AddComponent<engine::SpriteRenderer>());
  pot->SetISystem(hub);
  auto* carrot = MakeFood("Carrot", &hub->Owner(), {-2, -2, -1}, false);
  carrot->eatableColor = {1, 0.4f, 0, 1};
  carrot->SetISystem(hub);
  ASSERT_TRUE(pot->OnHandleInteractee(carrot));
  Seconds(1.5f);
  EXPECT_EQ(pot->liquidSprites[0]->GetColor(), engine::Color(1, 0.4f, 0, 1));
  EXPECT_TRUE(LogHas("Carrot cooked in Pot"));
  pot->iscookingpot = false;
  EXPECT_FALSE(pot->OnHandleInteractee(MakeFood("Pear", &hub->Owner(), {-1, -2, -1})));
}

}  // namespace
