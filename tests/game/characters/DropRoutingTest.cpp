/*
 * Drives characters in a small test scene and checks what each drop, tap, mode change or restore
 * leaves behind. Places are handed to a character through OnHandleInteractor and objects through
 * OnHandleInteractee, on the character itself, one of its hands or its mouth. The outcome is read
 * back from the pose, the routines, the wearable slots, the parent links and the log. The picker
 * tests first load play mode and then take the pickers from the current palette. Steps of the
 * world lie between a call and those checks that depend on time passing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CharacterFixture.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/common/IOEatable.h"
#include "game/bases/locations/IETable.h"
#include "game/services/ads/AdsHandler.h"
#include "game/characters/NakedCharacterBehaviour.h"
#include "game/characters/WearablesData.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

namespace character_test {
namespace {

using ID = Core::ID;
using Core::Entities::Character_2::NakedCharacterBehaviour;
using Core::Entities::Character_2::WearableHandler;
using Core::Entities::Character_2::WearablesData;

// The place reactions by place kind: the pose it leaves the character in, and whether the random
// idle or a place animation runs afterwards.
TEST_F(CharacterTest, PlaceReactionsFollowThePlaceKind) {
  // The field answer is what OnHandleInteractor must return. The last two fields tell which of the
  // two routines runs straight after the call, and no row expects both.
  struct Case {
    int placeId;
    bool accepts;
    const char* animations;  // the place's character animations, "" for none
    bool answer;
    const char* pose;
    bool idles;
    bool placeAnimation;
  };
  // A chair with an animation of its own leaves the kid at "Stand" instead of "Sit", so the place
  // animation wins over the seat. The two refusing rows start no routine: the same wall that
  // starts the random idle when it accepts starts nothing when it refuses.
  const Case cases[] = {
      {ID::GROUND, true, "", true, "Stand", false, false},
      {ID::WALL, true, "", true, "Stand", true, false},
      {ID::CHAIR, true, "", true, "Sit", false, false},
      {ID::CHAIR, true, "Waving", true, "Stand", false, true},
      {ID::BED, true, "", true, "Sleep", false, false},
      {ID::SLIDE, true, "", true, "Sit", false, false},
      {ID::TRAMPOLINE, true, "", true, "Trampoline", false, false},
      {ID::FOUR_LEGGED_BACKSEAT, true, "", true, "Sit", false, false},
      {ID::GROUND, true, "Waving", true, "Stand", false, true},
      {ID::BED, false, "", false, "Stand", false, false},
      {ID::WALL, false, "", false, "Stand", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.placeId << (c.accepts ? "" : " refusing") << " " << c.animations);
    CharacterBehaviour* kid = SpawnKid();
    PlaceProbe* place = AddPlace(c.placeId, {0, -3, -1}, c.accepts);
    // For "" the list is left as the place has it, because a list holding one empty name would not
    // be the same as no animations.
    if (*c.animations) place->characterAnimNameOnHandlingCharacter = {c.animations};
    place->characterAnimDurationOnHandlingCharacter = 1;
    Step();
    EXPECT_EQ(kid->OnHandleInteractor(place), c.answer);
    EXPECT_EQ(Pose(*kid), c.pose);
    // Both routines are looked at before the world steps again, so they show what the call itself
    // started.
    EXPECT_EQ(world().Routines().IsRunning(kid->randomIdleRoutine), c.idles);
    EXPECT_EQ(world().Routines().IsRunning(kid->placeAnimationRoutine), c.placeAnimation);
    if (c.placeAnimation) {
      EXPECT_EQ(kid->animator->GetCurrentStateInfo(0).name, "Waving");
      // The place animation was given 1 s above, so 1.1 s is just past its end.
      StepSeconds(1.1);
      EXPECT_FALSE(world().Routines().IsRunning(kid->placeAnimationRoutine)) << "idle fires after the duration";
    }
    // Each row spawns its own kid and place at the same spots, so both go before the next row
    // starts.
    world().DestroyNow(&kid->Owner());
    world().DestroyNow(&place->Owner());
  }
}

// The monster house's table is a wall the kid sits on: it triggers "Sit" and no random idle
// starts, where any other wall starts one.
TEST_F(CharacterTest, TheMonsterHouseTableSeatsTheKidWithoutARandomIdle) {
  CharacterBehaviour* kid = SpawnKid();
  auto* table = Add<Fablewick::DidivurAvuvo::IETable>("Table", {0, -3, -1});
  table->width = 4;
  table->height = 2;
  table->tableHalf = 1;
  table->SetISystem(hub);
  Step();
  // Clears a trigger that the set-up may have left, so that "Sit" being set further down can only
  // come from the table.
  kid->animator->ResetTrigger("Sit");
  ASSERT_TRUE(kid->OnHandleInteractor(table));
  EXPECT_TRUE(kid->animator->IsTriggerSet("Sit"));
  EXPECT_FALSE(world().Routines().IsRunning(kid->randomIdleRoutine));
}

// The waits are tested from both sides: nothing may be logged just before the shortest one ends,
// and something must be logged just after the longest one.
TEST_F(CharacterTest, AWallStartsTheSeededRandomIdleAndAPickUpStopsIt) {
  CharacterBehaviour* kid = SpawnKid();
  PlaceProbe* wall = AddPlace(ID::WALL, {0, 1, 0});
  ASSERT_TRUE(kid->OnHandleInteractor(wall));
  StepSeconds(6.9);
  EXPECT_FALSE(LogHas("Kid idles: Random_")) << "the first wait lasts at least 7 s";
  // 6.9 + 13.2 = 20.1 s in all, just past the longest first wait, so an idle must be in the log
  // whatever wait was drawn.
  StepSeconds(13.2);
  EXPECT_TRUE(LogHas("Kid idles: Random_")) << "and at most 20 s";
  kid->OnSelected();
  EXPECT_FALSE(world().Routines().IsRunning(kid->randomIdleRoutine));
  // The log still holds the idle lines from before the pick-up, so only lines added from this
  // index on are searched.
  size_t lines = world().GetLog().Lines().size();
  // 25 s is longer than the longest first wait of 20 s, so an idle routine that was still alive or
  // had been started afresh would show up in the log.
  StepSeconds(25);
  for (size_t i = lines; i < world().GetLog().Lines().size(); ++i)
    EXPECT_EQ(world().GetLog().Lines()[i].find("idles"), std::string::npos);
}

TEST_F(CharacterTest, APickUpStandsTheKidLeavesTheBedAndPutsItFirstAmongTheRecent) {
  auto& recent = Core::Systems::InteractiveSystem::RecentCharacters();
  // The list is reached by reference and outlives the kid, so the test sets all of it. The kid's
  // own id starts in the middle, which tells a move to the front from a plain insertion: an
  // insertion would leave four entries.
  recent = {"someone", "demo-kid", "other"};
  CharacterBehaviour* kid = SpawnKid({5, -2.5f, -2});
  auto* bed = Add<Core::Entities::IEBed>("Bed", {5, -2.2f, -1}, {3, 1.2f});
  bed->SetISystem(hub);
  ASSERT_TRUE(kid->OnHandleInteractor(bed));
  ASSERT_EQ(kid->currentBed(), bed);
  kid->OnSelected();
  EXPECT_EQ(Pose(*kid), "Stand");
  EXPECT_EQ(kid->currentBed(), nullptr);
  EXPECT_FALSE(bed->IsCharacterPresent());
  // The second pick-up finds the kid already first. The list must keep its three entries, with the
  // other two in their old order.
  kid->OnSelected();
  EXPECT_EQ(recent, (std::vector<std::string>{"demo-kid", "someone", "other"}));
}

TEST_F(CharacterTest, ACharacterRegisteredAgainStandsOutOfTheBedItLayIn) {
  CharacterBehaviour* kid = SpawnKid({5, -2.5f, -2});
  auto* bed = Add<Core::Entities::IEBed>("Bed", {5, -2.2f, -1}, {3, 1.2f});
  bed->SetISystem(hub);
  ASSERT_TRUE(kid->OnHandleInteractor(bed));
  // Taking the system away and giving it back registers the kid a second time while it still lies
  // in the bed.
  kid->SetISystem(nullptr);
  kid->SetISystem(hub);
  EXPECT_EQ(Pose(*kid), "Stand");
  EXPECT_EQ(kid->currentBed(), nullptr);
  auto* apple = Spawn<Core::Entities::IOSimple>("demo-apple", {-4, -3.5f, -2});
  // The mouth refuses food while the character lies in a bed, so taking the apple shows that the
  // kid no longer counts as sleeping.
  EXPECT_TRUE(Mouth(*kid)->OnHandleInteractee(apple));
}

// Objects dropped on the character go by entity id to a slot, when they are of that slot's item
// class; the rest are refused. Items worn at an anchor (hat, glasses, scarf, band-aid) come off
// by a drag and free their slot; clothes and shoes are hidden under the character and stay.
TEST_F(CharacterTest, ObjectsDroppedOnTheCharacterGoToTheSlotTheirIdNames) {
  using Slot = WearableHandler& (*)(WearablesData&);
  // A row's slot is a function that finds the handler in the kid's data. A null slot marks a
  // refusal and so also gives the expected answer. A nonzero itemId replaces the id of the spawned
  // item, which lets one template stand for several ids.
  struct Case {
    const char* guid;
    int itemId;  // 0: the template's own
    Slot slot;   // none: refused
    bool hidden;
  };
  // These lambdas capture nothing, so they convert to the plain function pointer Slot. They return
  // references, so the checks see the kid's live handlers and not copies.
  const Slot head = [](WearablesData& w) -> WearableHandler& { return w.headWearHandler; };
  const Slot eye = [](WearablesData& w) -> WearableHandler& { return w.eyeWearHandler; };
  const Slot neck = [](WearablesData& w) -> WearableHandler& { return w.neckWearHandler; };
  const Slot foot = [](WearablesData& w) -> WearableHandler& { return w.footWearHandler; };
  const Slot body = [](WearablesData& w) -> WearableHandler& { return w.bodyWearHandler; };
  const Slot bandAid = [](WearablesData& w) -> WearableHandler& { return w.bandAidWearHandlers[0]; };
  // One kid goes through all rows in this order. The ball rows change only the id, so they show
  // that the id alone does not open a slot.
  const Case cases[] = {
      {"demo-hat", 0, head, false},
      {"demo-hat", ID::HEAD_WEAR_SPECIAL, head, false},
      {"demo-hat", ID::HELMET, head, false},
      {"demo-glasses", 0, eye, false},
      {"demo-glasses", ID::ANIMATED_EYEWEAR, eye, false},
      {"demo-glasses", ID::LENS_EYEWEAR, eye, false},
      {"demo-scarf", 0, neck, false},
      {"demo-bandaid", 0, bandAid, false},
      {"demo-shoes", 0, foot, true},
      {"demo-shirt", 0, body, true},
      // An id that names a slot on an object of another class is refused.
      {"demo-ball", ID::HEAD_WEAR, nullptr, false},
      {"demo-ball", ID::EYE_WEAR, nullptr, false},
      {"demo-ball", ID::BODY_WEAR, nullptr, false},
      {"demo-ball", ID::SCARF, nullptr, false},
      {"demo-ball", ID::MASKWEAR, nullptr, false},
      {"demo-ball", ID::OXYGENMASK, nullptr, false},
      {"demo-ball", ID::FOOT_WEAR, nullptr, false},
      {"demo-ball", ID::BANDAID, nullptr, false},
      {"demo-ball", ID::SALINEBAND, nullptr, false},
      {"demo-ball", ID::FLOATINGTUBE, nullptr, false},
      {"demo-ball", ID::PLASTER, nullptr, false},
      {"demo-ball", ID::NECKWEAR, nullptr, false},
      {"demo-ball", ID::BULB, nullptr, false},
      {"demo-ball", ID::SIMPLE, nullptr, false},
      {"demo-ball", ID::CHARACTER_HAIR, nullptr, false},
      {"demo-ball", ID::PIPE, nullptr, false},
  };
  CharacterBehaviour* kid = SpawnKid();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guid << " " << c.itemId);
    auto* item = Spawn<Core::Entities::IOSimple>(c.guid, {3, -3.5f, -2});
    ASSERT_NE(item, nullptr);
    if (c.itemId) item->id = c.itemId;
    // Read before the drop, because the drop replaces what the slot holds.
    Core::Entities::IOSimple* before = c.slot ? c.slot(kid->wearablesData).current.Get() : nullptr;
    EXPECT_EQ(kid->OnHandleInteractee(item), c.slot != nullptr);
    // A refused item must stay without a parent. The row ends here, since a null slot function
    // cannot be called below.
    if (!c.slot) {
      EXPECT_EQ(item->Parent(), nullptr);
      continue;
    }
    WearableHandler& slot = c.slot(kid->wearablesData);
    EXPECT_EQ(static_cast<Core::Entities::IObject*>(slot.current.Get()), item);
    EXPECT_EQ(item->Parent(), kid);
    // A hidden item is a child of the kid like the others, but its object is inactive.
    EXPECT_EQ(item->Owner().ActiveSelf(), !c.hidden);
    if (before && before != item) {
      EXPECT_NE(before->Parent(), kid) << "what the slot held leaves the character";
      EXPECT_TRUE(before->Owner().ActiveSelf());
    }
    if (c.hidden) continue;
    // Clearing the parent stands in for the drag. It also leaves the slot empty for the next row,
    // as with the three hats that follow each other on the head.
    item->SetParent(nullptr);
    EXPECT_EQ(slot.current.Get(), nullptr) << "taken off, the item frees its slot";
  }
  // In the palette it takes nothing.
  kid->inPalette = true;
  auto* hat = Spawn<Core::Entities::IOSimple>("demo-hat", {3, -3.5f, -2});
  // The same hat was accepted in the first row, so the refusal comes from inPalette alone.
  EXPECT_FALSE(kid->OnHandleInteractee(hat));
}

TEST_F(CharacterTest, ANakedCharacterRefusesBodyWearAndTakesTheRest) {
  auto* naked = world().CreateObject("Naked", &hub->Owner())->AddComponent<NakedCharacterBehaviour>();
  naked->Owner().AddComponent<engine::BoxCollider2D>();
  naked->SetISystem(hub);
  // Both body kinds use the shirt template and differ only in the id set below. Head wear needs
  // the hat template, because a slot also asks for its own item class.
  for (int kind : {ID::BODY_WEAR, ID::BABY_BODY_WEAR, ID::HEAD_WEAR}) {
    SCOPED_TRACE(kind);
    auto* item = Spawn<Core::Entities::IOSimple>(kind == ID::HEAD_WEAR ? "demo-hat" : "demo-shirt", {3, -3.5f, -2});
    item->id = kind;
    EXPECT_EQ(naked->OnHandleInteractee(item), kind == ID::HEAD_WEAR);
  }
}

TEST_F(CharacterTest, BandAidsFillTheFirstFreeSlotThenARandomOne) {
  // The first two fill slot 0 and then slot 1; the third replaces one of them, drawn at random:
  // over several seeds both are drawn.
  std::set<size_t> replaced;
  // The seeds are fixed, so the outcome is the same on each run. Eight are used because one draw
  // shows only one slot: with even odds, eight draws would all hit the same slot in 2 of 256
  // cases.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the kid is spawned, so whatever is drawn from here on follows from this seed.
    world().Rand().Seed(seed);
    CharacterBehaviour* kid = SpawnKid();
    auto& slots = kid->wearablesData.bandAidWearHandlers;
    // Stops the test before the indexing below if the template does not have exactly two slots.
    ASSERT_EQ(slots.size(), 2u);
    Core::Entities::IOSimple* items[3];
    for (auto*& item : items) item = Spawn<Core::Entities::IOSimple>("demo-bandaid", {3, -3.5f, -2});
    ASSERT_TRUE(kid->OnHandleInteractee(items[0]));
    EXPECT_EQ(slots[0].current.Get(), items[0]);
    EXPECT_EQ(slots[1].current.Get(), nullptr);
    ASSERT_TRUE(kid->OnHandleInteractee(items[1]));
    EXPECT_EQ(slots[0].current.Get(), items[0]);
    EXPECT_EQ(slots[1].current.Get(), items[1]);
    ASSERT_TRUE(kid->OnHandleInteractee(items[2]));
    // If slot 0 holds the third band-aid, slot 1 must still hold items[1]; otherwise slot 1 holds
    // the third and slot 0 must still hold items[0].
    const bool inFirst = slots[0].current.Get() == items[2];
    ASSERT_TRUE(inFirst || slots[1].current.Get() == items[2]);
    EXPECT_EQ(slots[inFirst ? 1 : 0].current.Get(), items[inFirst ? 1 : 0]) << "the other slot keeps its band-aid";
    replaced.insert(inFirst ? 0 : 1);
    world().Destroy(&kid->Owner());
    // Lets the removal take effect before the next seed spawns its kid.
    Step();
  }
  EXPECT_EQ(replaced.size(), 2u) << "the third band-aid's slot is drawn";
}

TEST_F(CharacterTest, AHandHoldsOneObjectAtItsRestPointInTheHoldingPose) {
  CharacterBehaviour* kid = SpawnKid();
  CharacterHand* left = Hand(*kid, true);
  Step();
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {4, -3.5f, -2});
  auto* radio = Spawn<Core::Entities::IOSimple>("demo-radio", {6, -3.5f, -2});
  // The ball is let go over the hand instead of being passed to it, so this also covers how a drop
  // finds its target.
  Release(*ball, Centre(*left));
  ASSERT_EQ(left->Child(), ball) << "the drop protocol found the hand first";
  EXPECT_EQ(ball->Parent(), left);
  EXPECT_NEAR(ball->LocalPosition().x, 0, 1e-4);
  EXPECT_NEAR(ball->LocalScale().x, 1, 1e-3);
  EXPECT_FLOAT_EQ(kid->animator->GetLayerWeight(1), 1) << "the arm rose into the holding pose";
  EXPECT_FALSE(left->OnHandleInteractee(radio)) << "a full hand takes no second object";
  // The radio was refused above because the left hand is full. The other hand is empty, so this
  // refusal can only come from the new id.
  radio->id = ID::PLASTER;
  EXPECT_FALSE(Hand(*kid, false)->OnHandleInteractee(radio)) << "plasters never go into a hand";

  // Taken out of the hand, the arm drops at once.
  ball->OnSelected();
  EXPECT_EQ(left->Child(), nullptr);
  Step();
  EXPECT_FLOAT_EQ(kid->animator->GetLayerWeight(1), 0);

  // A special animation puts a held object away; its end brings it back.
  ASSERT_TRUE(left->OnHandleInteractee(ball));
  // During the animation the hand reports no child and the ball is inactive, yet ToJSON still
  // writes it under "child". Saving in the middle of a dance therefore does not lose the ball.
  kid->CurrentState()->SetAnimation("Dancing");
  EXPECT_EQ(left->Child(), nullptr);
  EXPECT_FALSE(ball->Owner().ActiveSelf());
  EXPECT_EQ(left->ToJSON(nullptr)["child"]["guid"], "demo-ball") << "a put-away object is still saved";
  kid->CurrentState()->SetAnimation("Idle");
  EXPECT_EQ(left->Child(), ball);
  EXPECT_TRUE(ball->Owner().ActiveSelf());

  // The palette takes the kid back: the hand lets go and the object lands in front of the kid.
  kid->PlaceInsidePalette();
  StepSeconds(0.5);
  EXPECT_EQ(left->Child(), nullptr);
  EXPECT_EQ(ball->Parent(), nullptr);
  // The ball comes to rest 0.1 below the kid's bottom edge, the same offset as for an object
  // released over the character.
  EXPECT_NEAR(ball->Bottom(), kid->Bottom() - 0.1f, 1e-3);
}

TEST_F(CharacterTest, APipeInOneHandEmptiesTheOther) {
  CharacterBehaviour* kid = SpawnKid();
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {4, -3.5f, -2});
  auto* pipe = Spawn<Core::Entities::IOSimple>("demo-radio", {6, -3.5f, -2});
  ASSERT_TRUE(Hand(*kid, true)->OnHandleInteractee(ball));
  // The radio template becomes a pipe by its id, which must be set before the drop because the
  // hand decides at that moment.
  pipe->id = ID::PIPE;
  ASSERT_TRUE(Hand(*kid, false)->OnHandleInteractee(pipe));
  EXPECT_EQ(Hand(*kid, true)->Child(), nullptr);
  EXPECT_EQ(Hand(*kid, false)->Child(), pipe);
}

// The mouth eats food, unless the character lies in a bed; a character that slept once eats again
// once it is out of the bed.
TEST_F(CharacterTest, TheMouthEatsFoodUnlessTheCharacterSleeps) {
  CharacterBehaviour* kid = SpawnKid({5, -2.5f, -2});
  CharacterMouth* mouth = Mouth(*kid);
  auto* bed = Add<Core::Entities::IEBed>("Bed", {5, -2.2f, -1}, {3, 1.2f});
  bed->SetISystem(hub);
  StepSeconds(2.6);  // the scene's sound is silent for its first 2.5 s
  ASSERT_NE(mouth->eatingClip.Get(), nullptr) << "the clip \"eating\" of the scene's sounds";

  struct Case {
    const char* guid;
    bool inBed;
    bool eaten;
  };
  // The order matters: the cookie is refused in the bed, and the apple after it shows that eating
  // works again once the kid has left the bed. The ball is refused outside the bed because it is
  // not food.
  const Case cases[] = {
      {"demo-apple", false, true},
      {"demo-ball", false, false},
      {"demo-cookie", true, false},
      {"demo-apple", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.guid << (c.inBed ? " in bed" : ""));
    if (c.inBed) {
      ASSERT_TRUE(kid->OnHandleInteractor(bed));
    } else {
      // Puts the kid on the ground, which takes it out of the bed after the cookie row.
      kid->SimulateInteractionWith(ground);
    }
    auto* food = Spawn<Core::Entities::IOSimple>(c.guid, {-4, -3.5f, -2});
    // The reference becomes null once the object is destroyed, so the check at the end of the row
    // never touches a dead pointer.
    engine::Ref<Core::Entities::IOSimple> kept(food);
    StepSeconds(0.6);  // the last bite's sound has ended
    EXPECT_EQ(mouth->OnHandleInteractee(food), c.eaten);
    EXPECT_EQ(hub->Audio->IsPlaying(), c.eaten) << "a bite sounds";
    // Eaten food is gone only after a step, so the reference is read after it.
    Step();
    EXPECT_EQ(!kept, c.eaten) << "eaten food is used up";
  }
  EXPECT_FALSE(mouth->OnHandleInteractee(nullptr));
  EXPECT_TRUE(LogHas("Apple eaten by Kid"));
}

TEST_F(CharacterTest, AnObjectReleasedOverTheCharacterDropsAtItsFeet) {
  CharacterBehaviour* kid = SpawnKid({0, -3.5f, -2});
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {0, -1, -2});
  // True means the character took charge of the drop. The ball then needs the steps below to reach
  // the floor.
  EXPECT_TRUE(kid->OnObstructInteractee(ball));
  Step(40);
  EXPECT_NEAR(ball->Bottom(), kid->Bottom() - 0.1f, 1e-3);
  // The depth comes from the ground's order at the landing height, so the ball is sorted by where
  // it lies and not by where it was released.
  EXPECT_FLOAT_EQ(ball->Position().z, ground->GetZOrder(kid->Bottom() - 0.1f));

  auto* low = Spawn<Core::Entities::IOSimple>("demo-ball", {0, -4.5f, -2});
  EXPECT_FALSE(kid->OnObstructInteractee(low)) << "an object below the feet stays where it is";
  CharacterBehaviour* other = SpawnKid({0, -1, -2});
  EXPECT_FALSE(kid->OnObstructInteractee(other)) << "characters do not drop at each other's feet";
  auto* chair = Add<Core::Entities::IOChair>("Chair", {0, -3, -1});
  chair->SetISystem(hub);
  ASSERT_TRUE(kid->OnHandleInteractor(chair));
  EXPECT_EQ(Pose(*kid), "Sit");
  // This ball is above the kid, like the first one that was accepted, so only the seat can explain
  // the refusal.
  auto* high = Spawn<Core::Entities::IOSimple>("demo-ball", {0, 0, -2});
  EXPECT_FALSE(kid->OnObstructInteractee(high)) << "a seated character lets props pass";
}

TEST_F(CharacterTest, ATapInPlayModeOpensThePickerBesideAStandingCharacterAndASecondClosesIt) {
  CharacterBehaviour* kid = SpawnKid();
  // The same tap is made before and after play mode is loaded, so the mode alone accounts for the
  // different answers.
  EXPECT_FALSE(kid->OnTap({0, -2}, 0)) << "outside play mode a tap is not the character's";
  LoadPlayMode();
  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  ASSERT_NE(palette, nullptr);
  auto* picker = palette->animationSelector.Get();
  ASSERT_NE(picker, nullptr);

  EXPECT_TRUE(kid->OnTap({0, -2}, 0));
  EXPECT_TRUE(picker->IsVisible());
  EXPECT_EQ(world().Prefs().GetInt("CharacterAnimationWindowOpened"), 1);
  // The choice must reach the state of the character whose tap opened the picker.
  picker->Choose("Dancing");
  EXPECT_EQ(kid->CurrentState()->specialAnimationName, "Dancing");
  EXPECT_TRUE(kid->OnTap({0, -2}, 0));
  EXPECT_FALSE(picker->IsVisible());

  // Seated, the character opens no picker.
  auto* chair = Add<Core::Entities::IOChair>("Chair", {0, -3, -1});
  chair->SetISystem(hub);
  ASSERT_TRUE(kid->OnHandleInteractor(chair));
  // The tap still counts as handled although no picker opens.
  EXPECT_TRUE(kid->OnTap({0, -2}, 0));
  EXPECT_FALSE(picker->IsVisible());
  // The stored value is still 1: neither the closing tap nor the tap on the seated kid changed it.
  EXPECT_EQ(world().Prefs().GetInt("CharacterAnimationWindowOpened"), 1);
}

// A tap that closes the kid's picker shows the banner only when the pet picker is closed too.
TEST_F(CharacterTest, ClosingThePickerShowsTheBannerOnlyWhenNeitherPickerShows) {
  CharacterBehaviour* kid = SpawnKid();
  LoadPlayMode();
  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  ASSERT_NE(palette, nullptr);
  auto* picker = palette->animationSelector.Get();
  auto* petPicker = palette->petAnimationSelector.Get();
  ASSERT_TRUE(picker && petPicker);
  AdsHandler* ads = AdsHandler::Instance();
  // An existing handler is used again, and one is created only when there is none. The assertion
  // after it makes sure that the new component became the shared instance.
  if (!ads) ads = world().CreateObject("Ads")->AddComponent<AdsHandler>();
  ASSERT_EQ(AdsHandler::Instance(), ads);

  ASSERT_TRUE(kid->OnTap({0, -2}, 0));
  ASSERT_TRUE(picker->IsVisible());
  petPicker->ShowSelectorWindow(kid->transform(), hub->Camera.Get(), hub, [](const std::string&) {});
  ASSERT_TRUE(petPicker->IsVisible());
  // Hides the banner first, so that a banner seen later must have been shown after this point.
  ads->HideBannerAd(AdPlacements::Default);
  kid->OnTap({0, -2}, 0);
  EXPECT_FALSE(picker->IsVisible());
  EXPECT_FALSE(ads->IsBannerShown(AdPlacements::Default)) << "the pet picker still shows";

  // The same opening and closing taps are repeated with the pet picker hidden, which is the only
  // difference from the first round.
  petPicker->HideUI();
  ASSERT_TRUE(kid->OnTap({0, -2}, 0));
  ASSERT_TRUE(picker->IsVisible());
  kid->OnTap({0, -2}, 0);
  EXPECT_TRUE(ads->IsBannerShown(AdPlacements::Default));
}

// Sent back into the palette, the kid lets go of what it holds and the play mode palette takes it.
TEST_F(CharacterTest, SentBackToThePaletteTheKidEmptiesItsHandsAndIsTaken) {
  CharacterBehaviour* kid = SpawnKid();
  LoadPlayMode();
  ASSERT_NE(Core::Systems::Palette::CharacterPalette::Current(), nullptr);
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {4, -3.5f, -2});
  ASSERT_TRUE(Hand(*kid, true)->OnHandleInteractee(ball));
  // Becomes null if the ball is destroyed together with the kid, which is the loss checked for
  // below.
  engine::Ref<Core::Entities::IOSimple> kept(ball);
  kid->PlaceInsidePalette();
  EXPECT_TRUE(LogHas("Palette batches")) << "the palette content took the kid";
  // After the kid is handed to the palette, the test reads only the log and the ball, not the kid.
  StepSeconds(0.5);
  ASSERT_TRUE(kept) << "what the kid held is not lost with it";
  EXPECT_EQ(kept->Parent(), nullptr) << "the ball stays in the scene";
}

// Decorate mode hides both animation pickers of the scene's palette.
TEST_F(CharacterTest, DecorateModeHidesTheAnimationPickers) {
  CharacterBehaviour* kid = SpawnKid();
  LoadPlayMode();
  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(kid->OnTap({0, -2}, 0));
  auto* petPicker = palette->petAnimationSelector.Get();
  // The pet picker is opened directly, with a callback that does nothing, since only its
  // visibility matters here.
  petPicker->ShowSelectorWindow(kid->transform(), hub->Camera.Get(), hub, [](const std::string&) {});
  ASSERT_TRUE(palette->animationSelector->IsVisible() && petPicker->IsVisible());
  kid->InitInCreateMode();
  EXPECT_FALSE(palette->animationSelector->IsVisible());
  EXPECT_FALSE(petPicker->IsVisible());
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

// Worn items come back on the next visit: the record names their templates, the bring-up wears
// fresh copies; "none" empties a slot the template filled, an unknown GUID is logged and skipped.
TEST_F(CharacterTest, WornItemsComeBackFromTheRecordAndNoneEmptiesASlot) {
  CharacterBehaviour* kid = SpawnKid();
  // Two of the items stay visible when worn (hat, scarf) and two are hidden (shoes, shirt), so the
  // record is tested for both kinds.
  for (const char* guid : {"demo-hat", "demo-scarf", "demo-shoes", "demo-shirt"})
    ASSERT_TRUE(kid->OnHandleInteractee(Spawn<Core::Entities::IOSimple>(guid, {3, -3.5f, -2})));
  const nlohmann::json record = kid->ToJSON(nullptr);
  EXPECT_EQ(record["wearables"]["headWear"], nlohmann::json({{"guid", "demo-hat"}}));
  EXPECT_EQ(record["wearables"]["Scarf"], nlohmann::json({{"guid", "demo-scarf"}}));
  EXPECT_EQ(record["wearables"]["bodyWear"], nlohmann::json({{"guid", "demo-shirt"}}));

  CharacterBehaviour* again = RestoreKid(record);
  WearablesData& slots = again->wearablesData;
  ASSERT_NE(slots.headWearHandler.current.Get(), nullptr);
  EXPECT_EQ(slots.headWearHandler.current->TemplateGuid(), "demo-hat");
  EXPECT_EQ(slots.headWearHandler.current->Parent(), again);
  // The kid must wear a copy: wearing the template itself would tie later kids to the same object.
  EXPECT_FALSE(slots.headWearHandler.current->Owner().IsTemplate());
  EXPECT_EQ(slots.neckWearHandler.current->TemplateGuid(), "demo-scarf");
  EXPECT_EQ(slots.footWearHandler.current->TemplateGuid(), "demo-shoes");
  EXPECT_EQ(slots.bodyWearHandler.current->TemplateGuid(), "demo-shirt");
  // Saving the restored kid gives the same wearables again, so nothing is lost or added over
  // repeated visits.
  EXPECT_EQ(nlohmann::json(again->ToJSON(nullptr))["wearables"], record["wearables"]);

  // One changed record covers three cases: "none" for the head, an unknown GUID for the scarf and
  // no entry at all for the body.
  nlohmann::json bare = record;
  bare["wearables"]["headWear"] = {{"guid", "none"}};
  bare["wearables"]["Scarf"] = {{"guid", "no-such-scarf"}};
  bare["wearables"].erase("bodyWear");
  CharacterBehaviour* plain = RestoreKid(bare);
  EXPECT_EQ(plain->wearablesData.headWearHandler.current.Get(), nullptr);
  // An unknown GUID leaves its slot empty but does not stop the restore, since the body slot is
  // still filled.
  EXPECT_EQ(plain->wearablesData.neckWearHandler.current.Get(), nullptr);
  EXPECT_TRUE(LogHas("no-such-scarf Not found"));
  ASSERT_NE(plain->wearablesData.bodyWearHandler.current.Get(), nullptr);
  EXPECT_EQ(plain->wearablesData.bodyWearHandler.current->Owner().Name(), "NoClothes") << "a kid always wears something";
}

}  // namespace
}  // namespace character_test
