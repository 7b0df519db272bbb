/*
 * Drives a spawned cat through drops, pick-ups, saves and restores in a real world with a hub, and
 * checks what the cat, its mouth and its worn items report. Interactions are mostly made by
 * calling the handlers directly, where the object dropped on the cat goes to OnHandleInteractee
 * and the place it lands on to OnHandleInteractor; a few tests go through the fixture's Release,
 * which also moves the cat and lets it settle. Save tests write a record from one cat and give it
 * to a second one. Frames pass only when a test steps the world, so a check with no step before it
 * requires an immediate effect.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IETable.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/Cat_Mouth.h"
#include "game/characters/FourLeggedBackSeat.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/characters/HeadWearHandler.h"
#include "game/characters/Mask.h"
#include "game/characters/PetCharacterState.h"
#include "game/characters/SleepingCouch_Home.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/progression/CatDataManager.h"

namespace character_test {
namespace {

using _Brindlewood::Scripts::Cat_Character;
using _Brindlewood::Scripts::Cat_Mouth;
using Core::Entities::Character_2::WearableHandler;
using ID = Core::ID;

// The fixture's SetUp builds a new world for each test, so cats, beds and logs do not carry over.
// The static helpers only read from the cat they are given and need no world of their own.
class CatTest : public CharacterTest {
 protected:
  Cat_Character* SpawnCat(engine::Vec3 at = {4, -3.5f, -2}) { return Spawn<Cat_Character>("demo-cat", at); }
  // A cat made as the palette makes one: a parked copy given its record, then bound.
  Cat_Character* RestoreCat(const nlohmann::json& record, engine::Vec3 at = {4, -3.5f, -2}) {
    // The false keeps Spawn from binding the copy, so the record is read before the hub is set.
    // Binding first would test a different order from the palette's.
    auto* cat = Spawn<Cat_Character>("demo-cat", at, false);
    cat->FromJSON(record);
    cat->SetISystem(hub);
    return cat;
  }
  // The demo bed's mattress, bound to the hub; none when the bed cannot be made.
  Core::Entities::IEBed* SpawnBed(engine::Vec3 at = {4, -3, -1}) {
    // Spawned as a plain IEntity because Spawn looks for its type on the copy's root object, while
    // the mattress is searched for among the children. Spawn binds just the root's component,
    // hence the separate SetISystem on the mattress after one frame.
    auto* bed = Spawn<Core::Entities::IEntity>("demo-bed", at);
    if (!bed) return nullptr;
    Step();
    Core::Entities::IEBed* mattress = bed->Owner().GetComponentInChildren<Core::Entities::IEBed>();
    if (mattress) mattress->SetISystem(hub);
    return mattress;
  }
  // Returns the first part that really is a Cat_Mouth, or null when the cat has none, so callers
  // assert on it before use.
  static Cat_Mouth* MouthOf(Cat_Character& cat) {
    for (auto& part : cat.parts)
      if (auto* mouth = dynamic_cast<Cat_Mouth*>(part.Get())) return mouth;
    return nullptr;
  }
  // Pose is the name of the cat's logical state, Anim the state its animator shows, and the two
  // can differ: a cat just picked up has the pose "Stand" while its animator shows "Holding". With
  // no state the text "(none)" makes a comparison fail readably instead of dereferencing null.
  static std::string Pose(Cat_Character& cat) {
    PetCharacterState* state = cat.CurrentState();
    return state ? state->Name() : std::string("(none)");
  }
  static std::string Anim(Cat_Character& cat) { return cat.animator->GetCurrentStateInfo(0).name; }
  // Compares by template guid because a restored item is a fresh copy: its pointer is unknown to
  // the test, but its guid must match the one in the record.
  static std::string Guid(WearableHandler& slot) {
    return slot.current ? slot.current->TemplateGuid() : std::string("(empty)");
  }
};

TEST_F(CatTest, TheCatComesUpStandingWithItsPartsAndStates) {
  Cat_Character* cat = SpawnCat();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->id, ID::FOUR_LEGGED);
  EXPECT_TRUE(cat->IsCatPet());
  EXPECT_EQ(Pose(*cat), "Stand");
  Cat_Mouth* mouth = MouthOf(*cat);
  ASSERT_NE(mouth, nullptr);
  EXPECT_EQ(mouth->id, ID::CAT_MOUTH);
  EXPECT_EQ(mouth->cat.Get(), cat);
  EXPECT_EQ(mouth->GetISystem(), hub);
  EXPECT_FLOAT_EQ(cat->InPalleteScaleFactor, 1);
}

// What each kind of object dropped on the cat does: the slot its id names takes it, a simple
// object is accepted and kept nowhere, and what the cat has no slot for is refused.
TEST_F(CatTest, ObjectsDroppedOnTheCatGoToTheSlotTheirIdNames) {
  struct Case {
    const char* guid;
    bool answer;
    // Picks the expected slot out of whichever cat is passed in, so the table can be written
    // before a cat exists. A null here means that no slot is expected, which covers both the
    // accepted ball and the refused items.
    WearableHandler* (*slot)(Cat_WearableData&);
  };
  const Case cases[] = {
      {"demo-hat", true, [](Cat_WearableData& d) -> WearableHandler* { return &d.headWearHandler; }},
      {"demo-glasses", true, [](Cat_WearableData& d) -> WearableHandler* { return &d.eyeWearHandler; }},
      {"demo-scarf", true, [](Cat_WearableData& d) -> WearableHandler* { return &d.scarfHandler; }},
      {"demo-tail-ribbon", true, [](Cat_WearableData& d) -> WearableHandler* { return &d.tailRibbonHandler; }},
      {"demo-pattern-mask", true, [](Cat_WearableData& d) -> WearableHandler* { return &d.maskWearHandler; }},
      {"demo-ball", true, nullptr},
      {"demo-shoes", false, nullptr},
      {"demo-shirt", false, nullptr},
      {"demo-plaster", false, nullptr},
      {"demo-bandaid", false, nullptr},
  };
  // One cat takes all the rows, so the slots fill up side by side and an item must be accepted
  // while the earlier ones are still worn. The scale check after the loop relies on the hat from
  // the first row still being on the head.
  Cat_Character* cat = SpawnCat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guid);
    auto* item = Spawn<Core::Entities::IOSimple>(c.guid, {-6, -3.5f, -2});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(cat->OnHandleInteractee(item), c.answer);
    if (c.slot) {
      EXPECT_EQ(c.slot(cat->catWearablesData)->current.Get(), item);
      EXPECT_EQ(item->Parent(), cat);
    } else {
      EXPECT_NE(item->Parent(), cat) << "kept nowhere on the cat";
    }
  }
  const float hat = cat->catWearablesData.headWearHandler.current->transform().LocalScale().x;
  EXPECT_FLOAT_EQ(hat, Core::Entities::Character_2::HeadWearHandler::CatScale);
  // The same guid was accepted in the first row, before this flag was set.
  cat->inPalette = true;
  EXPECT_FALSE(cat->OnHandleInteractee(Spawn<Core::Entities::IOSimple>("demo-hat", {-6, -3.5f, -2})))
      << "a cat in the palette takes nothing";
}

// Every worn item dragged off the cat leaves its slot, so the next visit neither wears it again
// nor loses it.
TEST_F(CatTest, EveryWornItemTakenOffFreesItsSlot) {
  Cat_Character* cat = SpawnCat();
  Cat_WearableData& slots = cat->catWearablesData;
  // Asserted rather than expected, because the next loop needs an item in each of the five slots.
  for (const char* guid : {"demo-hat", "demo-glasses", "demo-scarf", "demo-tail-ribbon", "demo-pattern-mask"})
    ASSERT_TRUE(cat->OnHandleInteractee(Spawn<Core::Entities::IOSimple>(guid, {-6, -3.5f, -2}))) << guid;
  for (WearableHandler* slot : std::initializer_list<WearableHandler*>{&slots.headWearHandler, &slots.eyeWearHandler,
                                                                       &slots.scarfHandler, &slots.tailRibbonHandler,
                                                                       &slots.maskWearHandler}) {
    // Read before the item is detached, since the slot is expected to be empty straight after
    // SetParent(nullptr), with no frame in between.
    Core::Entities::IOSimple* worn = slot->current.Get();
    ASSERT_NE(worn, nullptr);
    SCOPED_TRACE(worn->TemplateGuid());
    worn->OnSelected();
    worn->SetParent(nullptr);
    EXPECT_EQ(slot->current.Get(), nullptr);
  }
  // An empty slot is written as guid "none" rather than left out. Five slots were emptied but the
  // exact comparison allows four entries: the mask has no place in the record.
  const nlohmann::json wearables = nlohmann::json(cat->ToJSON(nullptr))["wearables"];
  EXPECT_EQ(wearables, nlohmann::json::parse(R"({"headWear": {"guid": "none"}, "eyeWear": {"guid": "none"},
                                                 "scarf": {"guid": "none"}, "tailribbon": {"guid": "none"}})"));
}

TEST_F(CatTest, TheCatRecordBringsBackWhatTheCatWore) {
  Cat_Character* cat = SpawnCat();
  for (const char* guid : {"demo-hat", "demo-glasses", "demo-scarf", "demo-tail-ribbon"})
    ASSERT_TRUE(cat->OnHandleInteractee(Spawn<Core::Entities::IOSimple>(guid, {-6, -3.5f, -2}))) << guid;
  nlohmann::json record = cat->ToJSON(nullptr);
  EXPECT_EQ(record["name"], "Pets/Cat");
  EXPECT_EQ(record["guid"], "demo-cat");
  EXPECT_EQ(record["parts"], nlohmann::json::object());
  EXPECT_FALSE(record.contains("skin")) << "the cat's own record carries no look";
  EXPECT_EQ(record["wearables"]["tailribbon"], (nlohmann::json{{"guid", "demo-tail-ribbon"}}));

  // The first cat stays in the world wearing its own items, so the restore has to dress the second
  // cat with items of its own instead of finding the old ones free.
  Cat_Character* back = RestoreCat(record, {-4, -3.5f, -2});
  Cat_WearableData& slots = back->catWearablesData;
  EXPECT_EQ(Guid(slots.headWearHandler), "demo-hat");
  EXPECT_EQ(Guid(slots.eyeWearHandler), "demo-glasses");
  EXPECT_EQ(Guid(slots.scarfHandler), "demo-scarf");
  EXPECT_EQ(Guid(slots.tailRibbonHandler), "demo-tail-ribbon");
  ASSERT_TRUE(slots.headWearHandler.current);
  EXPECT_FALSE(slots.headWearHandler.current->Owner().IsTemplate()) << "a worn copy, not the template";
  EXPECT_EQ(slots.headWearHandler.current->Parent(), back);
  // Saving the restored cat must give the same wearables again, so repeated visits do not change
  // the record.
  EXPECT_EQ(nlohmann::json(back->ToJSON(nullptr))["wearables"], record["wearables"]);
}

// Damaged records: what is readable comes back, the rest is logged and skipped.
TEST_F(CatTest, ADamagedCatRecordRestoresWhatItCan) {
  struct Case {
    const char* record;
    const char* hat;    // the head slot afterwards
    // An empty text merely skips the log check below; those rows do not claim that the log stayed
    // silent.
    const char* logged; // "" for nothing
  };
  const Case cases[] = {
      {R"({"wearables": {"headWear": {"guid": "demo-hat"}}})", "demo-hat", ""},
      {R"({"wearables": null})", "(empty)", ""},
      {R"({"wearables": 5})", "(empty)", "\"wearables\" is no object"},
      {R"({"wearables": {"headWear": {"guid": 3}, "scarf": {"guid": "demo-scarf"}}})", "(empty)", "Not found"},
      {R"({"wearables": {"headWear": {"guid": "no-such-hat"}}})", "(empty)", "no-such-hat Not found"},
      {R"({"wearables": {"headWear": {"guid": "demo-hat"}}, "skin": 7})", "demo-hat", "Pet look 7 is no object"},
      {R"({"wearables": {"headWear": {"guid": "demo-hat"}}, "parts": [1]})", "demo-hat", "\"parts\" is no object"},
      {R"([1, 2])", "(empty)", "its record is no object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    Cat_Character* cat = RestoreCat(nlohmann::json::parse(c.record));
    EXPECT_EQ(Guid(cat->catWearablesData.headWearHandler), c.hat);
    EXPECT_EQ(Pose(*cat), "Stand");
    if (*c.logged) {
      EXPECT_TRUE(LogHas(c.logged));
    }
    // Each row starts with a newly restored cat, so a hat from one row cannot satisfy the next.
    // DestroyNow removes the old one without needing a frame.
    world().DestroyNow(&cat->Owner());
  }
  // Repeats the row with the numeric hat guid, because the loop looks at the head slot alone and
  // would not notice a scarf lost after the bad entry.
  Cat_Character* scarfOnly =
      RestoreCat(nlohmann::json::parse(R"({"wearables": {"headWear": {"guid": 3}, "scarf": {"guid": "demo-scarf"}}})"));
  EXPECT_EQ(Guid(scarfOnly->catWearablesData.scarfHandler), "demo-scarf") << "the good entry still comes back";
}

TEST_F(CatTest, TheLookFromARecordColoursTheBodyAtOnce) {
  // The text is read as red, green, blue, alpha, two hex digits each: FF, 00, 00, FF gives {1, 0,
  // 0, 1}. With alpha first the same text would be opaque blue, so the check on red also fixes the
  // byte order.
  Cat_Character* cat = RestoreCat(nlohmann::json::parse(R"({"skin": {"bodyPartsHandler": {"bodyColorHandler": "FF0000FF"},
                                                                     "tailHandler": {"tail": "x"}}})"));
  auto& body = cat->skinData.bodyPartsHandler;
  ASSERT_NE(body.head.Get(), nullptr);
  const engine::Color red{1, 0, 0, 1};
  for (auto* r : {body.head.Get(), body.nose.Get(), body.bodyStand.Get(), body.lEar.Get()}) EXPECT_EQ(r->GetColor(), red);
  // What the record gave is written back unchanged, even the tail's "x". The two handlers it did
  // not mention differ: the mouth's is written as null, while the whiskers' key is absent.
  const nlohmann::json skin = cat->skinData.ToJSON();
  EXPECT_EQ(skin["bodyPartsHandler"], (nlohmann::json{{"bodyColorHandler", "FF0000FF"}}));
  EXPECT_EQ(skin["tailHandler"], (nlohmann::json{{"tail", "x"}}));
  EXPECT_TRUE(skin["mouthHandler"].is_null());
  EXPECT_FALSE(skin.contains("whiskerHandler"));

  Cat_Character* bad = RestoreCat(nlohmann::json::parse(R"({"skin": {"bodyPartsHandler": {"bodyColorHandler": "nope"}}})"));
  EXPECT_NE(bad->skinData.bodyPartsHandler.head->GetColor(), red) << "text that is no colour changes nothing";
}

TEST_F(CatTest, PlaceReactionsLeaveTheCatInThePlacesPose) {
  struct Case {
    int placeId;
    bool accepts;
    bool petAnimation;
    const char* anim;  // the animator's state a few frames later
    bool idles;
  };
  // Compare the first and last rows: both end on "Idle", but the random idle routine runs only for
  // the ground, not for the bed that refused the cat. The two chair rows show the place's pet
  // animation taking over from plain sitting.
  const Case cases[] = {
      {ID::GROUND, true, false, "Idle", true},
      {ID::CHAIR, true, false, "Sitting", false},
      {ID::CHAIR, true, true, "Licking", false},
      {ID::FOOD_BOWL, true, false, "Sitting", false},
      {ID::BED, true, false, "Sleeping", false},
      {ID::BED, false, false, "Idle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "place " << c.placeId << (c.accepts ? "" : " refusing")
                                    << (c.petAnimation ? " with pet animation" : ""));
    Cat_Character* cat = SpawnCat();
    // The probe's box is 4 by 4, so at (4, -3) it spans x 2 to 6 and y -5 to -1 and covers the cat
    // at (4, -3.5).
    PlaceProbe* place = AddPlace(c.placeId, {4, -3, -1}, c.accepts);
    if (c.petAnimation) place->petCharacterAnimNameOnHandling = {"Licking"};
    // Long compared with the two frames stepped after the drop, so the place's animation routine
    // must still be running when it is checked.
    place->characterAnimDurationOnHandlingCharacter = 1;
    // Lets the animator enter its default state first; otherwise its start could be mistaken for
    // the reaction to the place.
    Step(2);
    EXPECT_EQ(cat->OnHandleInteractor(place), c.accepts);
    Step(2);
    EXPECT_EQ(Anim(*cat), c.anim);
    EXPECT_EQ(world().Routines().IsRunning(cat->randomIdleRoutine), c.idles);
    EXPECT_EQ(world().Routines().IsRunning(cat->placeAnimationRoutine), c.petAnimation);
    world().DestroyNow(&cat->Owner());
    world().DestroyNow(&place->Owner());
  }
}

TEST_F(CatTest, TheMonsterHouseTableSitsTheCatDown) {
  Cat_Character* cat = SpawnCat();
  // A real table is used instead of PlaceProbe, so the type's own id and handling decide how the
  // cat reacts. Its size is filled in before it is bound to the hub.
  auto* table = Add<Fablewick::DidivurAvuvo::IETable>("Table", {4, -3, -1});
  table->width = 4;
  table->height = 2;
  table->tableHalf = 1;
  table->SetISystem(hub);
  Step(2);
  ASSERT_TRUE(cat->OnHandleInteractor(table));
  Step(2);
  EXPECT_EQ(Anim(*cat), "Sitting");
  EXPECT_FALSE(world().Routines().IsRunning(cat->randomIdleRoutine));
}

// The cat's bed keeps it from eating until it is picked up: then it eats again, which pays
// experience and records a feeding.
TEST_F(CatTest, ACatInBedRefusesFoodUntilItIsPickedUpAndAMealIsRecorded) {
  Cat_Character* cat = SpawnCat();
  Cat_Mouth* mouth = MouthOf(*cat);
  auto* bed = Add<Core::Entities::IEBed>("Bed", {4, -2.2f, -1}, {3, 1.2f});
  bed->SetISystem(hub);
  ASSERT_TRUE(cat->OnHandleInteractor(bed));
  EXPECT_EQ(cat->currentBed(), bed);
  EXPECT_FALSE(mouth->OnHandleInteractee(Spawn<Core::Entities::IOSimple>("demo-apple", {-6, -3.5f, -2})));
  cat->OnSelected();
  EXPECT_EQ(cat->currentBed(), nullptr) << "lifted out of the bed";
  // Removed between pick-up and release so that letting go cannot put the cat back to bed. The
  // check on currentBed comes before this, which shows that the pick-up cleared it and not the
  // bed's disappearance.
  world().DestroyNow(&bed->Owner());
  cat->OnReleased();

  CatDataManager* progress = CatDataManager::Instance();
  ASSERT_NE(progress, nullptr);
  // Starting values are kept and the later checks are relative to them, so earlier progress does
  // not matter: from 10 points the meal must lead to 14, and the list must grow by exactly one
  // row.
  const int experience = progress->Statistics().Experience;
  const size_t actions = progress->ActionsPerformedList().size();
  auto* apple = Spawn<Core::Entities::IOSimple>("demo-apple", {-6, -3.5f, -2});
  // The reference turns null once the apple is destroyed, whereas the raw pointer would dangle.
  // That makes it the one to test after the step.
  engine::Ref<Core::Entities::IOSimple> kept(apple);
  EXPECT_TRUE(mouth->OnHandleInteractee(apple));
  Step();
  EXPECT_FALSE(kept) << "eaten";
  EXPECT_EQ(progress->Statistics().Experience, experience + 4) << "a meal is worth 4";
  auto rows = progress->ActionsPerformedList();
  ASSERT_EQ(rows.size(), actions + 1);
  EXPECT_EQ(rows.back().action_name, "feed");
  EXPECT_EQ(rows.back().repetition, 1);
  // The cat itself accepts a ball dropped on it, but its mouth does not, so what counts as food is
  // decided by the mouth.
  EXPECT_FALSE(mouth->OnHandleInteractee(Spawn<Core::Entities::IOSimple>("demo-ball", {-6, -3.5f, -2})));
}

TEST_F(CatTest, PosesDrawTheirSpeedAndTheChosenAnimationIsSavedAndReplayed) {
  Cat_Character* cat = SpawnCat();
  PetCharacterState* stand = cat->CurrentState();
  ASSERT_NE(stand, nullptr);
  // Ends on "Stand" on purpose, as the rest of the test works on the standing state. The speed is
  // drawn at random for each pose, so only its bounds can be checked.
  for (const char* pose : {"Sit", "Hold", "Sit_Idle", "Walk", "Stand"}) {
    SCOPED_TRACE(pose);
    cat->ChangeStateTo(pose);
    EXPECT_EQ(Pose(*cat), pose);
    EXPECT_GE(cat->animator->speed, PetCharacterState::MinSpeed);
    EXPECT_LE(cat->animator->speed, PetCharacterState::MaxSpeed);
  }
  // Fetched again because the cat has been through other poses since the pointer was first taken.
  stand = cat->CurrentState();
  // For this state "Idle" is the ordinary animation, so it is not marked as special and is left
  // out of the record. "Licking" is special and adds the "animation" key that the second cat
  // replays.
  stand->SetAnimation("Idle");
  EXPECT_FALSE(stand->isDoingSpecialAnimation);
  EXPECT_EQ(stand->ToJSON(), (nlohmann::json{{"name", "Stand"}}));
  stand->SetAnimation("Licking");
  EXPECT_TRUE(stand->isDoingSpecialAnimation);
  const nlohmann::json saved = cat->GetSceneStateData(nullptr);
  EXPECT_EQ(saved["CharacterState"], (nlohmann::json{{"name", "Stand"}, {"animation", "Licking"}}));

  Cat_Character* back = SpawnCat({-4, -3.5f, -2});
  Step();  // the animator starts in its default state on its first frame
  back->PlaceInsideScene(saved);
  Step();
  EXPECT_EQ(Anim(*back), "Licking");
  EXPECT_EQ(back->CurrentState()->specialAnimationName, "Licking");
  // An unknown state name is logged and the cat ends up standing, so a record with a bad pose
  // still gives a usable cat.
  back->PlaceInsideScene(nlohmann::json{{"pos_x", "1"}, {"pos_y", "-3"}, {"pos_z", "-2"},
                                        {"CharacterState", {{"name", "Dance"}}}});
  EXPECT_TRUE(LogHas("Pet state \"Dance\" is unknown"));
  EXPECT_EQ(Pose(*back), "Stand");
}

TEST_F(CatTest, ASleepingCatIsSavedWithItsBedAndLiesDownThereAgain) {
  Core::Entities::IEBed* mattress = SpawnBed();
  ASSERT_NE(mattress, nullptr);
  Cat_Character* cat = SpawnCat({4, -3, -2});
  cat->SimulateInteractionWith(mattress);
  ASSERT_EQ(cat->currentBed(), mattress);
  cat->ChangeStateTo("Sleep");
  const nlohmann::json saved = cat->GetSceneStateData(nullptr);
  EXPECT_EQ(saved["CharacterState"]["name"], "Sleep");
  // The bed is saved by its guid as a static object, which is how the restored cat finds the same
  // mattress in the room.
  EXPECT_EQ(saved["CharacterState"]["bed"], mattress->GetTemplateGuidForStaticObject());
  Step(60);
  // The pick-up takes the first cat out of the bed and deactivating it keeps it from interfering,
  // so the mattress is free for the second cat.
  cat->OnSelected();
  cat->Owner().SetActive(false);

  Cat_Character* back = SpawnCat({4, -3, -2});
  back->PlaceInsideScene(saved);
  // Half a second is 30 frames: 0.5 * 60 + 0.5 is cut to 30. The cat gets that time to reach its
  // bed after PlaceInsideScene.
  StepSeconds(0.5);
  EXPECT_EQ(back->currentBed(), mattress) << "it lies in the same bed again";
}

// Dropped in a bed the cat takes its "Sleep" pose, so the room saves it with its bed; picked up
// again it stands and lies in no bed.
TEST_F(CatTest, ACatDroppedInBedIsSavedAsleepAndStandsOncePickedUp) {
  Core::Entities::IEBed* mattress = SpawnBed();
  ASSERT_NE(mattress, nullptr);
  Cat_Character* cat = SpawnCat({-4, -3.5f, -2});
  // Goes through pick-up, move and release, and the pose is not set by hand as in the test before:
  // the drop alone must put the cat to sleep.
  Release(*cat, Centre(*mattress));
  ASSERT_EQ(cat->currentBed(), mattress);
  EXPECT_EQ(Pose(*cat), "Sleep");
  const nlohmann::json saved = cat->GetSceneStateData(nullptr);
  EXPECT_EQ(saved["CharacterState"]["bed"], mattress->GetTemplateGuidForStaticObject());
  cat->OnSelected();
  EXPECT_EQ(Pose(*cat), "Stand");
  EXPECT_EQ(cat->currentBed(), nullptr);
  // The cat is still held here, never released, so the animator shows "Holding" while the pose is
  // already back to "Stand".
  Step(3);
  EXPECT_EQ(Anim(*cat), "Holding");
}

// The home couch is a seat of its own id: the cat sits on it (the kid does not list it), is saved
// sitting there and sits there again when the room comes back.
TEST_F(CatTest, TheCouchSeatsTheCatWhichSitsThereAgainAfterALoad) {
  auto* couch = Add<SleepingCouch_Home>("Couch", {4, -2.5f, -1}, {3, 1.2f});
  couch->characterOnly = true;
  couch->isStatic = true;
  // The couch is built by Add and not copied from a template, so the guid is given by hand. The
  // saved state names the couch by it under "chair".
  couch->templateGuid = "petcorner-couch";
  couch->restPoint = {0, -0.3f, -0.2f};
  couch->SetISystem(hub);
  EXPECT_EQ(couch->id, ID::COUCH);
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {-6, -3.5f, -2});
  EXPECT_FALSE(couch->OnHandleInteractee(ball)) << "a couch for characters only";
  // Tried while the couch is still empty, so the kid is turned away for what it is and not because
  // the seat is taken.
  CharacterBehaviour* kid = SpawnKid({-6, -3.5f, -2});
  Release(*kid, Centre(*couch));
  EXPECT_NE(kid->Parent(), couch);

  Cat_Character* cat = SpawnCat({-2, -3.5f, -2});
  Release(*cat, Centre(*couch));
  ASSERT_EQ(cat->Parent(), couch);
  EXPECT_EQ(couch->child.Get(), cat);
  EXPECT_EQ(Pose(*cat), "Sit");
  const nlohmann::json saved = cat->GetSceneStateData(nullptr);
  EXPECT_EQ(saved["CharacterState"]["chair"], "petcorner-couch");
  cat->OnSelected();
  cat->Owner().SetActive(false);
  Step();
  // Asserted because an occupied couch would make the second half meaningless: the restored cat
  // needs the place the first one left.
  ASSERT_EQ(couch->child.Get(), nullptr) << "the couch is free again";

  Cat_Character* back = SpawnCat({4, -2.5f, -2});
  back->PlaceInsideScene(saved);
  StepSeconds(0.5);
  EXPECT_EQ(back->Parent(), couch) << "it sits on the same couch again";
  EXPECT_EQ(Pose(*back), "Sit");
}

// A mask put on the cat plays its pet animation; one without a pet animation leaves the cat's.
TEST_F(CatTest, AMaskOnTheCatPlaysItsPetAnimation) {
  for (const char* animation : {"Licking", ""}) {
    SCOPED_TRACE(*animation ? animation : "no pet animation");
    Cat_Character* cat = SpawnCat();
    Step();
    auto* mask = Spawn<Mask>("demo-pattern-mask", {-6, -3.5f, -2});
    ASSERT_NE(mask, nullptr);
    mask->PetCharacterAnimName = animation;
    // A decoy: this is the animation for other characters. The cat must show "Licking" in the
    // first pass and stay on "Idle" in the second, never falling back to "Dancing".
    mask->characterAnimNameOnHandleByCharacter = "Dancing";
    ASSERT_TRUE(cat->OnHandleInteractee(mask));
    Step();
    EXPECT_EQ(Anim(*cat), *animation ? animation : "Idle");
    world().DestroyNow(&cat->Owner());
  }
}

TEST_F(CatTest, AnObjectWithAPetAnimationIsPlayedWithThenPutDown) {
  Cat_Character* cat = SpawnCat();
  Step();  // the animator starts in its default state on its first frame
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {-6, -3.5f, -2});
  ball->PetCharacterAnimName = "Licking";
  // Sets the timeline checked below: at 2.1 seconds (126 frames) the licking is over and the cat
  // sits holding the ball, and 0.7 seconds (42 frames) later the ball is put down and the routine
  // has ended. Without a pet animation the same ball is accepted but never held.
  ball->characterAnimDurationOnHandleByCharacter = 2;
  ASSERT_TRUE(cat->OnHandleInteractee(ball));
  Step();
  EXPECT_EQ(Anim(*cat), "Licking");
  StepSeconds(2.1);
  EXPECT_EQ(Anim(*cat), "cat_4leg_sitting");
  EXPECT_EQ(ball->Parent(), cat) << "held at the cat's rest point";
  StepSeconds(0.7);
  EXPECT_EQ(ball->Parent(), nullptr) << "put down on what the cat stands on";
  EXPECT_FALSE(world().Routines().IsRunning(cat->objectAnimationRoutine));
}

TEST_F(CatTest, ACatRidesAnAnimalsBackSeat) {
  auto* sheep = Spawn<Core::Entities::FourLegged::FourLeggedBehaviour>("demo-sheep", {-3, -3.5f, -2});
  ASSERT_NE(sheep, nullptr);
  // The seat is a component of its own below the sheep, so the drop has to be aimed at the seat's
  // centre and not at the animal's.
  FourLeggedBackSeat* seat = sheep->Owner().GetComponentInChildren<FourLeggedBackSeat>();
  ASSERT_NE(seat, nullptr);
  Cat_Character* cat = SpawnCat();
  Release(*cat, Centre(*seat));
  EXPECT_EQ(seat->Rider(), cat);
  // The kid is let go over the same seat while the cat rides; a later arrival must neither replace
  // the rider nor push it off.
  CharacterBehaviour* kid = SpawnKid({6, -3.5f, -2});
  Release(*kid, Centre(*seat));
  EXPECT_EQ(seat->Rider(), cat) << "one rider only";
}

}  // namespace
}  // namespace character_test
