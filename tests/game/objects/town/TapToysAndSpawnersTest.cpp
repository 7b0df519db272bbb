/*
 * Exercises town objects that answer taps and presses: gift boxes, spawning machines, a tissue
 * box, cupboards and a few small pieces. A test usually sets an object up, taps it, lets a stated
 * time pass and then reads public fields, animator state names, log messages or the room as the
 * hub exports it. The export matters most for toys that move from a container into the room, since
 * it shows whether a toy is saved once, twice or not at all. Copies are counted by their template
 * across the hub, so a test that repeats cases must clear its leftovers between them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/Airport2_ID.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/AnimateAndInstantiate.h"
#include "game/objects/town/GiftBox.h"
#include "game/objects/town/Gift_MF.h"
#include "game/objects/town/IOAnimatedTap.h"
#include "game/objects/town/IOPaletteIcon.h"
#include "game/objects/town/Instantiation_Limit.h"
#include "game/objects/town/OnTapPlayEvent.h"
#include "TownFixture.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using ID = Core::ID;

class TapToysAndSpawnersTest : public town_test::TownTest<hub_test::HubWithAssetsTest> {
 protected:
  // The export is kept in a member so that a loop over Room()["items"] does not run over a
  // destroyed temporary. The next call overwrites it, so references into an earlier result must
  // not be kept.
  const nlohmann::ordered_json& Room() {
    room_ = hub->ExportJSON();
    return room_;
  }
  nlohmann::ordered_json room_;
  // How many records of the room name the template: as items, or as a box's hidden toy.
  int SavedCopies(const std::string& guid) {
    // A toy hidden in a box counts once through giftObj, and a free one counts once as an item. If
    // both were written at the same moment the result would be 2, which is the duplicate the tests
    // look for. Only these two places are searched, not the children of other items.
    const nlohmann::ordered_json room = hub->ExportJSON();
    int count = 0;
    for (const auto& item : room["items"]) {
      count += item.value("guid", "") == guid;
      if (item.contains("giftObj")) count += item["giftObj"].value("guid", "") == guid;
    }
    return count;
  }
  // The box is bound to the hub before it loads, and giftObj is settled when this returns: an
  // inactive toy, or null if the record's guid names no template.
  GiftBox* BoxWithSavedToy(nlohmann::json toy) {
    auto* box = Bound<GiftBox>("GiftBox", {1, 0, 0});
    box->FromJSON({{"giftObj", std::move(toy)}});
    return box;
  }
  // Positions are written as strings, so 1.5 becomes "1.500000", while the rotation stays an array
  // of numbers.
  static nlohmann::json ToyRecord(float x, float y) {
    return {{"name", "HubProp"}, {"guid", "hub-prop"}, {"path", "Templates/HubProp"}, {"pos_x", std::to_string(x)},
            {"pos_y", std::to_string(y)}, {"pos_z", "0"}, {"rot", {0, 0, 0, 1}}};
  }
};

TEST_F(TapToysAndSpawnersTest, TheGiftBoxTakesItsIdAndPlaces) {
  auto* box = Bound<GiftBox>("GiftBox", {0, 0, 0});
  EXPECT_EQ(box->id, Fablewick::Airport2::Airport2_ID::FOOD);
  for (int place : {ID::GROUNDSURFACE, Fablewick::Airport2::Airport2_ID::CONVEYOR_BELT, ID::DUSTBIN, ID::WALL})
    EXPECT_TRUE(box->onReleaseFilter.IsMatch(place)) << place;
}

// Whenever the room is saved while a box opens, its toy is in the record exactly once: hidden in
// the box until it shows, then as an object of the room with no box left to save.
TEST_F(TapToysAndSpawnersTest, AGiftBoxSavedAtEachMomentOfOpeningKeepsItsToyOnce) {
  struct Case {
    float after;  // seconds after the tap
    bool boxSaved;
  };
  // A time of -1 means the box is never tapped. The times 0.55 and 0.65 come to 33 and 39 steps at
  // 60 a second, and the toy must pass from the box's record to the room's between them.
  for (const Case& c : {Case{-1, true}, Case{0.3f, true}, Case{0.55f, true}, Case{0.65f, false}, Case{1, false}}) {
    SCOPED_TRACE(fmt::format("{} s after the tap", c.after));
    GiftBox* box = BoxWithSavedToy(ToyRecord(1.5f, 0.5f));
    // The box may destroy itself while time passes. The Ref then reads as null, where the raw
    // pointer would dangle, so everything after the wait goes through kept.
    engine::Ref<GiftBox> kept = box;
    ASSERT_NE(box->giftObj.Get(), nullptr);
    EXPECT_FALSE(box->giftObj->ActiveSelf()) << "hidden until opened";
    EXPECT_EQ(SavedCopies("hub-prop"), 1);
    if (c.after >= 0) {
      EXPECT_TRUE(box->OnTap({1, 0}, 0));
      Seconds(c.after);
    }
    EXPECT_EQ(SavedCopies("hub-prop"), 1);
    int boxes = 0;
    for (const auto& item : Room()["items"]) boxes += item.value("name", "") == "GiftBox";
    EXPECT_EQ(boxes, c.boxSaved ? 1 : 0);
    // At 0.65 s the box is already out of the record but may still exist, so its destruction is
    // only required after a full second.
    if (c.after >= 1) {
      EXPECT_FALSE(kept) << "the box is gone";
    }
    // Toy and box are both removed, otherwise the next case would start with a count above zero.
    for (auto& [key, object] : hub->iObjects)
      if (object && object->TemplateGuid() == "hub-prop") world().Destroy(&object->Owner());
    if (kept) world().Destroy(&kept->Owner());
    Step();
  }
}

TEST_F(TapToysAndSpawnersTest, AnOpenedBoxLeavesTheToyWhereItWasSavedAsAnObjectOfTheRoom) {
  GiftBox* box = BoxWithSavedToy(ToyRecord(1.5f, 0.5f));
  // Held apart from the box, because the box is gone by the time the toy is examined.
  engine::Ref<engine::SceneObject> toy = box->giftObj;
  ASSERT_TRUE(box->OnTap({1, 0}, 0));
  Seconds(1);
  ASSERT_TRUE(toy);
  EXPECT_TRUE(toy->ActiveSelf());
  auto* object = toy->GetComponent<IObject>();
  // No entity holds the toy, yet its transform hangs under the hub. That is what makes it an
  // object of the room.
  EXPECT_EQ(object->Parent(), nullptr);
  EXPECT_EQ(&toy->transform().Parent()->Owner(), &hub->Owner());
  EXPECT_NEAR(object->Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(object->Position().y, 0.5f, 1e-4f);
}

// The missing template is reported while loading, not at the tap, and it must not keep the box
// from opening and going away.
TEST_F(TapToysAndSpawnersTest, ABoxWhoseSavedToyNamesNoTemplateOpensEmpty) {
  nlohmann::json unknown = ToyRecord(0, 0);
  unknown["guid"] = "no-such-toy";
  GiftBox* box = BoxWithSavedToy(unknown);
  EXPECT_EQ(box->giftObj.Get(), nullptr);
  EXPECT_TRUE(LogHas("it opens empty"));
  engine::Ref<GiftBox> kept = box;
  EXPECT_TRUE(box->OnTap({1, 0}, 0));
  Seconds(1);
  EXPECT_FALSE(kept) << "an empty box still bursts";
}

class SpawnerTest : public TapToysAndSpawnersTest {
 protected:
  // The limit counts only when useLimit is set: Machine(false, 0) still makes copies. All fields
  // are filled in before the machine is bound.
  AnimateAndInstantiate* Machine(bool useLimit, int limit) {
    auto* machine = AddEntity<AnimateAndInstantiate>("Machine", {0, 0, 0});
    machine->ToAnimate = AddAnimator(machine->Owner());
    machine->SpawningObject = loader->LoadAssetByGUID<IObject>("hub-prop");
    machine->useLimit = useLimit;
    machine->limit = limit;
    machine->SetISystem(hub);
    return machine;
  }
  // This counts over the whole hub, so it describes one machine's output only while nothing else
  // in the test makes hub-prop copies.
  int MadeIn(AnimateAndInstantiate& machine) {
    int count = 0;
    for (auto& [key, object] : hub->iObjects) count += object && object->TemplateGuid() == "hub-prop" && object.Get() != nullptr;
    (void)machine;
    return count;
  }
};

// A limit of 2: the third tap plays "anim1" but makes nothing and no "anim0" follows; the copies go
// into the room 15 s after they were made.
TEST_F(SpawnerTest, ALimitedMachineMakesAtMostItsLimit) {
  AnimateAndInstantiate* machine = Machine(true, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(machine->OnTap({0, 0}, 0));
    Seconds(0.2f);
  }
  EXPECT_EQ(machine->SpawnedNum, 2);
  ASSERT_NE(machine->spawned.Get(), nullptr);
  EXPECT_EQ(machine->spawned->Parent(), machine);
  // 16 s takes both copies past the 15 s at which they are handed to the room, and the machine is
  // back in "anim0" by then.
  Seconds(16);
  EXPECT_EQ(StateOf(*machine->ToAnimate), "anim0");
  EXPECT_EQ(MadeIn(*machine), 2);
  machine->OnTap({0, 0}, 0);
  Seconds(1);
  EXPECT_EQ(StateOf(*machine->ToAnimate), "anim1");
  // The same wait is repeated so that a late return to "anim0" would have had time to show.
  Seconds(16);
  EXPECT_EQ(StateOf(*machine->ToAnimate), "anim1") << "no anim0 after a tap that made nothing";
  EXPECT_EQ(MadeIn(*machine), 2);
  int inRoom = 0;
  for (const auto& item : Room()["items"]) inRoom += item.value("guid", "") == "hub-prop";
  EXPECT_EQ(inRoom, 2) << "each copy saved once, by the room";
}

TEST_F(SpawnerTest, TakingTheCopyAwayRestsTheMachineAtOnceAndTheCopyStaysWhereItWasPut) {
  AnimateAndInstantiate* machine = Machine(false, 0);
  machine->OnTap({0, 0}, 0);
  Seconds(0.2f);
  engine::Ref<IObject> copy = machine->spawned;
  ASSERT_TRUE(copy);
  auto* shelf = Bound<IOSimple>("Shelf", {4, 0, 0});
  // Reparenting is the only signal the machine gets. The checks below run without a step, so it
  // must return to rest and drop its reference inside this call.
  copy->SetParent(shelf);
  EXPECT_EQ(StateOf(*machine->ToAnimate), "anim0");
  EXPECT_EQ(machine->spawned.Get(), nullptr);
  // The wait runs past the scheduled end of the spawn, which must not pull the copy off the shelf
  // and into the room.
  Seconds(16);
  EXPECT_EQ(copy->Parent(), shelf) << "the end of the spawn leaves a copy the player put elsewhere";
}

TEST_F(SpawnerTest, ASouvenirMachineMakesOneCopyAndNoneWithoutSouvenirs) {
  AnimateAndInstantiate* machine = Machine(false, 0);
  // SpawningObject is still set by Machine, so the count of 0 below shows that it is not used as a
  // fallback when the souvenir list is empty.
  machine->usingSouveniors = true;
  machine->OnTap({0, 0}, 0);
  Seconds(0.2f);
  EXPECT_EQ(MadeIn(*machine), 0);
  EXPECT_TRUE(LogHas("no souvenirs to make"));
  machine->souveniors.emplace_back(loader->LoadAssetByGUID<IObject>("hub-prop"));
  machine->OnTap({0, 0}, 0);
  Seconds(0.2f);
  EXPECT_EQ(MadeIn(*machine), 1) << "the souvenir only";
}

TEST_F(TapToysAndSpawnersTest, TheMagicGiftPopsOneToyIntoTheRoomAndLeaves) {
  auto* gift = AddEntity<Gift_MF>("MagicGift", {2, 0, 0});
  gift->Owner().AddComponent<engine::SpriteRenderer>();
  gift->gifts.emplace_back(loader->LoadAssetByGUID<IObject>("hub-prop"));
  gift->SetISystem(hub);
  engine::Ref<Gift_MF> kept = gift;
  EXPECT_FALSE(gift->OnTap({2, 0}, 0)) << "the tap is not counted as handled";
  EXPECT_FALSE(gift->Owner().GetComponent<engine::SpriteRenderer>()->Enabled());
  // The waits add up, so the room is saved at 0, 0.3, 1.3 and 2.3 s after the tap.
  for (float t : {0.f, 0.3f, 1.0f, 1.0f}) {
    Seconds(t);
    EXPECT_EQ(SavedCopies("hub-prop"), 1) << "saved by the room from the start";
  }
  EXPECT_FALSE(kept) << "its behaviour is gone";
  int gifts = 0;
  for (const auto& item : Room()["items"]) gifts += item.value("name", "") == "MagicGift";
  EXPECT_EQ(gifts, 0);
}

TEST_F(TapToysAndSpawnersTest, TheTissueBoxGivesItsLimitAndHidesItsTissueWithTheLast) {
  auto* box = AddEntity<Instantiation_Limit>("Tissues", {0, 0, 0});
  box->Items.emplace_back(loader->LoadAssetByGUID<IObject>("hub-prop"));
  box->tissuesprite = box->Owner().AddComponent<engine::SpriteRenderer>();
  box->limit = 3;
  box->SetISystem(hub);
  for (int i = 0; i < 3; ++i) {
    IObject* tissue = box->OnPointerDown({0, 0}, i);
    ASSERT_NE(tissue, nullptr) << i;
    // With a limit of 3 the sprite stays on after the first two presses and goes off with the
    // third, which still yields a tissue.
    EXPECT_EQ(box->tissuesprite->Enabled(), i < 2);
  }
  EXPECT_EQ(box->OnPointerDown({0, 0}, 4), nullptr) << "the fourth press is refused";
}

class CupboardTest : public TapToysAndSpawnersTest {
 protected:
  // Each call replaces slot and kept, so Touchable speaks for the newest cupboard only. The item
  // sits in the slot before either is bound.
  IOAnimatedTap* Cupboard(float openDuration, float closeDuration, int states = 2) {
    auto* cupboard = AddEntity<IOAnimatedTap>("Cupboard", {0, 0, 0});
    for (int i = 0; i < states; ++i)
      cupboard->States.emplace_back(world().CreateObject(fmt::format("State{}", i), &cupboard->Owner()));
    slot = world().CreateObject("Slot", &cupboard->Owner());
    kept = AddEntity<IOSimple>("Kept", {0, 0, 0}, slot);
    cupboard->Slots.emplace_back(slot);
    cupboard->openDuration = openDuration;
    cupboard->closeDuration = closeDuration;
    cupboard->SetISystem(hub);
    kept->SetISystem(hub);
    return cupboard;
  }
  bool Touchable() const { return kept->TouchCollider()->Enabled(); }

  engine::SceneObject* slot = nullptr;
  IOSimple* kept = nullptr;
};

// Each new state cancels the switch the last one still had pending: fast taps, and a close slower
// than the open, end with the contents as the door shows.
TEST_F(CupboardTest, FastTapsEndWithTheContentsAsTheDoorShows) {
  struct Case {
    const char* name;
    float open, close;
    std::vector<float> gaps;  // seconds between taps
    bool touchable;
  };
  // A row with n gaps makes n + 1 taps, so an even number of taps ends closed. In the last row the
  // taps fall at 0, 0.5 and 0.7 s: the close would land at 1.5 s, after the second opening is done
  // at 0.8 s, and would lock the contents of an open door if it were not cancelled.
  const Case cases[] = {
      {"one tap opens", 0.2f, 0.2f, {}, true},
      {"open then close", 0.2f, 0.2f, {1}, false},
      {"close fast then open", 0.2f, 0.5f, {1, 0.1f}, true},
      {"open, close, open within the durations", 0.3f, 0.3f, {0.05f, 0.05f}, true},
      {"close slower than open", 0.1f, 1, {0.5f, 0.2f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IOAnimatedTap* cupboard = Cupboard(c.open, c.close);
    // The closed start is checked only after the close duration has passed, with 0.1 s to spare.
    Seconds(c.close + 0.1f);
    EXPECT_FALSE(Touchable()) << "closed at the start";
    cupboard->OnTap({0, 0}, 0);
    for (float gap : c.gaps) {
      Seconds(gap);
      cupboard->OnTap({0, 0}, 0);
    }
    // Long enough for any cancelled switch to have shown itself: in the slowest row this reaches
    // 2.2 s, past the 1.5 s of the old close.
    Seconds(1.5f);
    EXPECT_EQ(Touchable(), c.touchable);
    EXPECT_EQ(Touchable(), cupboard->CurrentState() == 1);
    world().Destroy(&cupboard->Owner());
    Step();
  }
}

TEST_F(CupboardTest, SavedStatesAreWrappedAndShortChildListsLeaveTheRestAlone) {
  struct Case {
    nlohmann::json state;
    int states, totalStates;
    int expected;
  };
  // A totalStates of 0 leaves the wrapping to the number of states: 5 with 2 states gives 1, and
  // -1 with 3 gives 2. Otherwise totalStates is the divisor, so 4 gives 0 with a total of 2, where
  // the 3 states would give 1. Text that is no number falls back to 0.
  const Case cases[] = {
      {"1", 2, 0, 1}, {"5", 2, 0, 1}, {"-1", 3, 0, 2}, {"x", 2, 0, 0}, {"4", 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.dump());
    IOAnimatedTap* cupboard = Cupboard(0, 0, c.states);
    cupboard->totalStates = c.totalStates;
    cupboard->FromJSON({{"state", c.state}});
    EXPECT_EQ(cupboard->CurrentState(), c.expected);
    int active = 0;
    for (const auto& s : cupboard->States) active += s->ActiveSelf();
    EXPECT_EQ(active, 1);
    world().Destroy(&cupboard->Owner());
    Step();
  }
  EXPECT_TRUE(LogHas("is no integer"));
  IOAnimatedTap* cupboard = Cupboard(0, 0);
  // The children list is empty although the cupboard has one slot. The item already in it must
  // survive, and it is written again by the save below.
  cupboard->FromJSON({{"state", "1"}, {"children", nlohmann::json::array()}});
  EXPECT_TRUE(LogHas("slot 0 has no saved record"));
  nlohmann::ordered_json record = cupboard->ToJSON(nullptr);
  EXPECT_EQ(record.value("state", ""), "1");
  EXPECT_EQ(record["children"].size(), 1u);
}

TEST_F(CupboardTest, InABasketTapsDoNothingAndAnOpenCupboardClosesThere) {
  IOAnimatedTap* cupboard = Cupboard(0, 0);
  cupboard->OnTap({0, 0}, 0);
  ASSERT_EQ(cupboard->CurrentState(), 1);
  auto* basket = Bound<IOSimple>("Basket", {0, 0, 0});
  basket->id = ID::BASKET;
  // Being handed to the basket closes the cupboard before it is parented there.
  cupboard->OnHandleInteractor(basket);
  EXPECT_EQ(cupboard->CurrentState(), 0);
  cupboard->SetParent(basket);
  // The tap is reported as handled even though the state does not change.
  EXPECT_TRUE(cupboard->OnTap({0, 0}, 0));
  EXPECT_EQ(cupboard->CurrentState(), 0);
}

TEST_F(TapToysAndSpawnersTest, TheSmallPieces) {
  auto* icon = Bound<IOPaletteIcon>("Icon", {0, 0, 0});
  EXPECT_TRUE(icon->IsStatic());
  EXPECT_TRUE(icon->OnTap({0, 0}, 0));
  EXPECT_TRUE(LogHas("Tap huaa Icon"));
  engine::SceneObject* holder = world().CreateObject("Toggler", &hub->Owner());
  auto* toggler = holder->AddComponent<OnTapPlayEvent>();
  toggler->animator = AddAnimator(*holder);
  Step();
  std::vector<std::string> played;
  // The first call plays "anim0" and later calls alternate. The state is read straight after each
  // call, with no step between.
  for (int i = 0; i < 3; ++i) {
    toggler->PlayAnimation();
    played.push_back(StateOf(*toggler->animator));
  }
  EXPECT_EQ(played, (std::vector<std::string>{"anim0", "anim1", "anim0"}));
}

}  // namespace
