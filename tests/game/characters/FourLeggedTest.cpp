/*
 * Builds a sheep with a back seat and a mouth in a test world and checks what each part accepts,
 * refuses, saves and restores, then checks where a released pet ends up. The parts are child
 * objects of the animal, and the tests fetch them by type from the animal's own list. Items reach
 * a part either through the fixture's Release at a point or by a direct call to its handler, whose
 * bool tells whether the item was taken. The world, the hub and the ground come from the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "engine/core/SceneObject.h"
#include "game/characters/FourLeggedBackSeat.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/characters/FourLeggedMouth.h"
#include "game/characters/PetBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/SoundManager.h"

namespace character_test {
namespace {

using Core::Entities::FourLegged::FourLeggedBehaviour;
using ID = Core::ID;

// A sheep on the floor with a back seat on top and a mouth at the front.
class FourLeggedTest : public CharacterTest {
 protected:
  // The hub is handed over last, when both parts exist, and only to the animal; the parts have to
  // get it from there.
  FourLeggedBehaviour* MakeAnimal(engine::Vec3 at = {3, -3, -2}) {
    auto* animal = Add<FourLeggedBehaviour>("Sheep", at, {3, 2});
    engine::SceneObject* seat = world().CreateObject("BackSeat", &animal->Owner());
    // With boxes centred on their objects, the seat covers local x from -1 to 1 and the mouth from
    // 1.15 to 1.65, so a release at the seat's centre cannot land on the mouth.
    seat->transform().SetLocalPosition({0, 1, -0.1f});
    seat->AddComponent<engine::BoxCollider2D>()->SetSize({2, 0.8f});
    seat->AddComponent<FourLeggedBackSeat>();
    engine::SceneObject* mouth = world().CreateObject("Mouth", &animal->Owner());
    mouth->transform().SetLocalPosition({1.4f, 0.6f, -0.1f});
    mouth->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    mouth->AddComponent<FourLeggedMouth>();
    animal->SetISystem(hub);
    return animal;
  }
  template <class P>
  static P* Part(FourLeggedBehaviour& animal) {
    // The first part of the requested type wins; null means there is none, so a test that doubts
    // the wiring must check before it dereferences.
    for (auto& part : animal.parts)
      if (auto* p = dynamic_cast<P*>(part.Get())) return p;
    return nullptr;
  }
};

TEST_F(FourLeggedTest, TheAnimalFindsItsPartsAndTheyJoinItsHub) {
  FourLeggedBehaviour* animal = MakeAnimal();
  EXPECT_EQ(animal->id, ID::FOUR_LEGGED);
  ASSERT_EQ(animal->parts.size(), 2u);
  auto* seat = Part<FourLeggedBackSeat>(*animal);
  auto* mouth = Part<FourLeggedMouth>(*animal);
  ASSERT_TRUE(seat && mouth);
  EXPECT_EQ(seat->id, ID::FOUR_LEGGED_BACKSEAT);
  EXPECT_EQ(mouth->id, ID::FOUR_LEGGED_MOUTH);
  EXPECT_EQ(seat->fourLegged.Get(), animal);
  EXPECT_EQ(seat->GetISystem(), hub);
  EXPECT_EQ(mouth->GetISystem(), hub);
}

TEST_F(FourLeggedTest, TheBackSeatCarriesOneRiderAndForgetsItWhenItIsPickedUp) {
  FourLeggedBehaviour* animal = MakeAnimal();
  auto* seat = Part<FourLeggedBackSeat>(*animal);
  CharacterBehaviour* first = SpawnKid({-6, -3.5f, -2});
  CharacterBehaviour* second = SpawnKid({-8, -3.5f, -2});

  // Release takes the whole drop path, while the direct handler call further down asks the seat
  // alone; the second kid is refused both ways.
  Release(*first, Centre(*seat));
  ASSERT_EQ(seat->Rider(), first);
  EXPECT_EQ(first->Parent(), seat);
  EXPECT_EQ(Pose(*first), "Sit");
  EXPECT_NEAR(first->transform().LocalPosition().x, 0, 1e-3) << "the rider sits at the seat's origin";
  EXPECT_NEAR(first->transform().LocalPosition().y, 0, 1e-3);

  EXPECT_FALSE(seat->OnHandleInteractee(second)) << "one rider only";
  Release(*second, Centre(*seat));
  EXPECT_EQ(seat->Rider(), first);
  EXPECT_NE(second->Parent(), seat);

  first->OnSelected();
  EXPECT_EQ(seat->Rider(), nullptr) << "the pick-up takes the rider off";
  EXPECT_TRUE(seat->OnHandleInteractee(second)) << "the free seat takes the next rider";
}

TEST_F(FourLeggedTest, TheBackSeatRecordRestoresItsRiderAtOnceAndSurvivesBadRecords) {
  FourLeggedBehaviour* animal = MakeAnimal();
  auto* seat = Part<FourLeggedBackSeat>(*animal);
  EXPECT_TRUE(seat->ToJSON(nullptr).is_null()) << "an empty seat writes nothing";
  CharacterBehaviour* kid = SpawnKid({-6, -3.5f, -2});
  ASSERT_TRUE(seat->OnHandleInteractee(kid));
  // The record names only the rider's template, so loading makes a new rider from it instead of
  // looking for this kid.
  nlohmann::json record = seat->ToJSON(nullptr);
  EXPECT_EQ(record, (nlohmann::json{{"child", "demo-kid"}}));

  FourLeggedBehaviour* other = MakeAnimal({-3, -3, -2});
  auto* restored = Part<FourLeggedBackSeat>(*other);
  restored->FromJSON(record);
  ASSERT_NE(restored->Rider(), nullptr);
  EXPECT_EQ(restored->Rider()->TemplateGuid(), "demo-kid");
  EXPECT_EQ(restored->Rider()->GetISystem(), hub);
  EXPECT_FLOAT_EQ(restored->Rider()->transform().LocalPosition().x, 0) << "no move: at the origin at once";
  EXPECT_FLOAT_EQ(restored->Rider()->transform().LocalPosition().y, 0);
  EXPECT_FALSE(restored->callingFromJSON);

  // In turn: no record, a missing key, an empty name, a wrong type, an unknown template and a
  // record that is no object. Each must leave the seat empty without throwing.
  for (const char* bad : {R"(null)", R"({})", R"({"child": ""})", R"({"child": 5})", R"({"child": "no-such"})", R"([1])"}) {
    SCOPED_TRACE(bad);
    FourLeggedBehaviour* fresh = MakeAnimal({-9, -3, -2});
    auto* empty = Part<FourLeggedBackSeat>(*fresh);
    empty->FromJSON(nlohmann::json::parse(bad));
    EXPECT_EQ(empty->Rider(), nullptr);
  }
  EXPECT_TRUE(LogHas("no rider template \"no-such\""));
}

TEST_F(FourLeggedTest, TheMouthEatsFoodAndRefusesTheRest) {
  FourLeggedBehaviour* animal = MakeAnimal();
  auto* mouth = Part<FourLeggedMouth>(*animal);
  StepSeconds(2.6);  // the scene's sound is silent for its first 2.5 s
  ASSERT_NE(mouth->eatingClip.Get(), nullptr) << "the clip \"eating\" of the scene's sounds";
  for (auto [guid, eaten] : {std::pair{"demo-apple", true}, std::pair{"demo-ball", false}}) {
    SCOPED_TRACE(guid);
    auto* item = Spawn<Core::Entities::IOSimple>(guid, {-4, -3.5f, -2});
    // The Ref turns empty once its object is destroyed, so it can be tested after the step, when
    // the raw pointer to an eaten item may no longer be used.
    engine::Ref<Core::Entities::IOSimple> kept(item);
    // On the second pass the apple's eating sound has to be over by now, or IsPlaying would still
    // be true for the refused ball.
    StepSeconds(0.6);
    EXPECT_EQ(mouth->OnHandleInteractee(item), eaten);
    EXPECT_EQ(hub->Audio->IsPlaying(), eaten);
    Step();
    EXPECT_EQ(!kept, eaten) << "eaten food goes to the trash";
  }
  EXPECT_FALSE(mouth->OnHandleInteractee(nullptr));
}

TEST_F(FourLeggedTest, WhatIsReleasedOverTheAnimalDropsAtItsFeetButACharacterDoesNot) {
  FourLeggedBehaviour* animal = MakeAnimal();
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {3, 0, -2});
  EXPECT_TRUE(animal->OnObstructInteractee(ball));
  Step(40);
  // If the animal's box, 2 high, is centred at y = -3, its bottom is -4 and the ball comes to rest
  // at -4.1. The next ball starts at -4.8, already below that, and is left alone.
  EXPECT_NEAR(ball->Bottom(), animal->Bottom() - 0.1f, 1e-3);
  EXPECT_FLOAT_EQ(ball->Position().z, ground->GetZOrder(animal->Bottom() - 0.1f));
  auto* low = Spawn<Core::Entities::IOSimple>("demo-ball", {3, -4.8f, -2});
  EXPECT_FALSE(animal->OnObstructInteractee(low));
  // The kid stands exactly where the accepted ball was released, so only its being a character
  // makes the difference.
  EXPECT_FALSE(animal->OnObstructInteractee(SpawnKid({3, 0, -2})));
  animal->inPalette = true;
  EXPECT_FALSE(animal->OnObstructInteractee(ball)) << "an animal in the palette drops nothing";
}

TEST_F(FourLeggedTest, APetFindsOnlyAHandAndOtherwiseFallsToTheFloor) {
  auto* pet = Add<PetBehaviour>("Puppy", {-6, 0, -2});
  pet->SetISystem(hub);
  EXPECT_EQ(pet->id, ID::PET);
  CharacterBehaviour* kid = SpawnKid({0, -3.5f, -2});
  CharacterHand* hand = Hand(*kid, true);
  ASSERT_NE(hand, nullptr);
  Release(*pet, Centre(*hand));
  EXPECT_EQ(hand->Child(), pet) << "the hand holds the pet";
  auto* shelf = AddPlace(ID::COUNTER_SURFACE, {-8, -2, -1});
  // The pet must leave the hand first, so that the parent checked after the next release comes
  // from that release.
  pet->SetParent(nullptr);
  Release(*pet, Centre(*shelf));
  EXPECT_NE(pet->Parent(), shelf) << "no other place takes a pet";
  EXPECT_GE(pet->Bottom(), ground->Bottom()) << "the floor caught it";
  EXPECT_LE(pet->Bottom(), ground->Top());
}

}  // namespace
}  // namespace character_test
