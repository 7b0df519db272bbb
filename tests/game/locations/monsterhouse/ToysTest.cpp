#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/IOKoalaBear.h"
#include "game/locations/monsterhouse/BathroomProps.h"
#include "game/locations/monsterhouse/FollowEye.h"
#include "game/locations/monsterhouse/IEClothsHolder.h"
#include "game/locations/monsterhouse/IOGiftBox.h"
#include "game/locations/monsterhouse/InstrumentHolder.h"
#include "game/locations/monsterhouse/IOHoldingRod.h"
#include "game/locations/monsterhouse/IOKey.h"
#include "game/locations/monsterhouse/IOMusicInstrument.h"
#include "game/locations/monsterhouse/IOMysteryBox.h"
#include "game/locations/monsterhouse/IORadio_DidivurAvuvo.h"
#include "game/locations/monsterhouse/IOTowel.h"
#include "game/locations/monsterhouse/IOWashingMachine.h"
#include "game/locations/monsterhouse/IOWindowLerp.h"
#include "support/HubWorld.h"

namespace {

using namespace Fablewick::DidivurAvuvo;
using Core::Entities::IObject;
using hub_test::HubProbe;

class ToysTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -4, 0}, hub_test::GroundSize{40, 4, 4});
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  template <class T>
  T* Bound(const char* name, engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    T* made = AddEntity<T>(name, at, parent);
    made->SetISystem(hub);
    return made;
  }
  HubProbe* Probe(int id, engine::Vec3 at = {6, 2, -1}) {
    HubProbe* probe = AddProbe("Probe" + std::to_string(id), at);
    probe->probeId = id;
    probe->SetISystem(hub);
    return probe;
  }
};

// As specified: far away the pupil stays within radius of the centre; inside the radius it points
// exactly at the finger. Lifted, it stays where it is.
TEST_F(ToysTest, ThePupilFollowsTheFingerWithinItsRadius) {
  auto* eye = AddEntity<FollowEye>("Eye", {0, 0, -1});
  engine::SceneObject* pupil = world().CreateObject("Pupil", &eye->Owner());
  pupil->transform().SetLocalPosition({0, 0, -0.1f});
  eye->eye = pupil;
  eye->SetISystem(hub);
  Press(0, hub_test::ScreenOf({4, 3}));
  Move(0, hub_test::ScreenOf({4, 3.01f}));
  Step(40);
  EXPECT_NEAR(pupil->transform().Position().x, 0.8f, 0.01f);
  EXPECT_NEAR(pupil->transform().Position().y, 0.6f, 0.01f);
  EXPECT_FLOAT_EQ(pupil->transform().Position().z, -1.1f) << "at its own depth";
  Move(0, hub_test::ScreenOf({0.5f, -0.5f}));
  Step(40);
  EXPECT_NEAR(pupil->transform().Position().x, 0.5f, 1e-3);
  EXPECT_NEAR(pupil->transform().Position().y, -0.5f, 1e-3);
  Release(0, hub_test::ScreenOf({0.5f, -0.5f}));
  Step(2);
  const engine::Vec3 kept = pupil->transform().Position();
  Step(20);
  EXPECT_EQ(pupil->transform().Position(), kept);
}

TEST_F(ToysTest, TheEyeBlinksEveryTwoHundredAndOneUpdates) {
  auto* eye = AddEntity<FollowEye>("Eye", {0, 0, -1});
  engine::SceneObject* closed = world().CreateObject("Blink", &eye->Owner());
  closed->SetActive(false);
  eye->blink = closed;
  eye->SetISystem(hub);
  for (int i = 0; i < 200; ++i) eye->IUpdate();
  EXPECT_FALSE(closed->ActiveSelf());
  eye->IUpdate();
  EXPECT_TRUE(closed->ActiveSelf());
  EXPECT_EQ(eye->counter, 0);
  Step(3);
  EXPECT_FALSE(closed->ActiveSelf()) << "a blink without a clip is over at once";
}

// As specified: a radio of three tunes plays tune 0, 1, 2, off, then 0 again on successive taps.
TEST_F(ToysTest, TheRadioCyclesThroughItsTunesAndOff) {
  engine::AudioClip tunes[3];
  auto* radio = AddEntity<IORadio_DidivurAvuvo>("Radio", {0, 0, -1});
  radio->data = {&tunes[0], &tunes[1], &tunes[2]};
  engine::SceneObject* notes = world().CreateObject("Notes", &radio->Owner());
  radio->particleSystem = notes;
  radio->SetISystem(hub);
  engine::AudioSource* source = radio->audioSource.Get();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.Get(), &tunes[0]) << "the first tune from the start";
  const engine::AudioClip* expected[] = {&tunes[1], &tunes[2], nullptr, &tunes[0]};
  for (const engine::AudioClip* tune : expected) {
    EXPECT_TRUE(radio->OnTap({0, 0}, 0));
    EXPECT_EQ(source->clip.Get(), tune);
    EXPECT_EQ(notes->ActiveSelf(), tune != nullptr);
  }
  EXPECT_EQ(radio->OnPointerDown({0, 0}, 0), nullptr);
}

// As specified: a key over a closed gift box opens it without a sound; over an open box nothing
// changes. An instrument goes through the box to the holders; anything else falls in front of it.
TEST_F(ToysTest, TheKeyOpensTheGiftBoxAndTheBoxLetsOnlyAnInstrumentThrough) {
  auto* box = AddEntity<IOGiftBox>("Gift", {0, 0, -1});
  for (int i = 0; i < 2; ++i) box->States.emplace_back(world().CreateObject("S", &box->Owner()));
  box->openMainCol = {3, 3};
  box->SetISystem(hub);
  auto* key = Bound<IOKey>("Key", {4, 0, -1});
  auto* other = Probe(8);
  EXPECT_FALSE(key->OnHoverEnter(other));
  EXPECT_TRUE(key->OnHoverEnter(box));
  EXPECT_EQ(box->currentState1, 1);
  EXPECT_EQ(box->MainCollider()->Size(), (engine::Vec2{3, 3}));
  Seconds(0.3f);
  EXPECT_TRUE(box->States[1]->ActiveSelf());
  EXPECT_TRUE(key->OnHover(box)) << "an open box still counts";
  EXPECT_EQ(box->currentState1, 1);
  box->OnTap({9, 9}, 0);
  EXPECT_EQ(box->currentState1, 0) << "a tap closes it";
  EXPECT_EQ(box->MainCollider()->Size(), (engine::Vec2{1, 1}));

  auto* violin = Bound<IOMusicInstrument>("Violin", {0, 3, -1});
  EXPECT_FALSE(box->OnObstructInteractee(violin));
  EXPECT_TRUE(box->OnObstructInteractee(other));
  Seconds(1);
  EXPECT_NEAR(other->Bottom(), box->Bottom(), 1e-3);
  EXPECT_FLOAT_EQ(other->Position().z, -2);
}

TEST_F(ToysTest, TheGiftHoldersKeepTheInstrumentInTheirRecord) {
  auto* holder = Bound<IOGiftsHolder>("Holder", {0, 0, -1});
  holder->SetGUID("gift-holder");
  EXPECT_FALSE(holder->OnHandleInteractee(Probe(8)));
  auto* violin = Bound<IOMusicInstrument>("Violin", {3, 0, -1});
  ASSERT_TRUE(holder->OnHandleInteractee(violin));
  EXPECT_EQ(holder->musicalInstrument.Get(), violin);
  violin->SetGUID("violin");
  const nlohmann::json saved = holder->ToJSON(nullptr);
  ASSERT_EQ(saved["children"].size(), 1u);
  EXPECT_EQ(saved["children"][0]["guid"], "violin");
  EXPECT_EQ(saved, holder->ToJSON(nullptr));
}

// As specified: a window tapped during its move turns back from where it is.
TEST_F(ToysTest, AWindowTappedMidwayTurnsBackFromWhereItIs) {
  auto* window = AddEntity<IOWindowLerp>("Window", {0, 0, -1});
  engine::SceneObject* pane = world().CreateObject("Pane", &window->Owner());
  window->window = pane;
  window->from = {0, 0, -1};
  window->to = {0, 2, -1};
  window->SetISystem(hub);
  EXPECT_EQ(window->id, DidivurAvuvo_ID::EMPTY);
  window->OnTap({0, 0}, 0);
  Seconds(1);
  EXPECT_NEAR(pane->transform().Position().y, 1, 0.05f) << "halfway after 1 s";
  window->OnTap({0, 0}, 0);
  Seconds(1);
  EXPECT_NEAR(pane->transform().Position().y, 0.5f, 0.05f) << "back from 1 toward 0";
  Seconds(1.1f);
  EXPECT_NEAR(pane->transform().Position().y, 0, 0.02f);
}

// As specified: a towel on the rod hangs open with its bottom 1.8 below the rod; a character
// refuses it.
TEST_F(ToysTest, ATowelHangsOpenOnTheRodAndACharacterRefusesIt) {
  auto* rod = Bound<IOHoldingRod>("Rod", {0, 2, -1});
  auto* towel = AddEntity<IOTowel>("Towel", {5, -2, -1});
  engine::SceneObject* open = world().CreateObject("Open", &towel->Owner());
  open->AddComponent<engine::BoxCollider2D>()->SetSize({2, 3});
  engine::SceneObject* folded = world().CreateObject("Folded", &towel->Owner());
  folded->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  towel->open = open;
  towel->close = folded;
  towel->SetISystem(hub);
  EXPECT_FALSE(open->ActiveSelf()) << "folded from the start";
  EXPECT_FALSE(towel->OnHandleInteractor(Probe(DidivurAvuvo_ID::CHARACTER)));
  EXPECT_FALSE(rod->OnHandleInteractee(Probe(8)));
  ASSERT_TRUE(towel->OnHandleInteractor(rod));
  Seconds(1);
  EXPECT_TRUE(open->ActiveSelf());
  EXPECT_EQ(towel->MainCollider()->Size(), (engine::Vec2{2, 3}));
  EXPECT_NEAR(towel->Bottom(), 2 - 1.8f, 1e-3);
  EXPECT_FLOAT_EQ(towel->Position().z, -1);
  EXPECT_EQ(towel->OnPointerDown({5, 0}, 0), towel);
  EXPECT_FALSE(open->ActiveSelf()) << "picked up it folds";
}

// The wash: closed with a towel in its holder the machine washes, untouchable, opens by itself and
// is touchable again half a second later; with an empty holder it only switches pictures.
TEST_F(ToysTest, ClosingTheMachineOnATowelRunsAWashThatEndsOpen) {
  auto* machine = AddEntity<IOWashingMachine>("Washer", {0, 0, -1});
  for (int i = 0; i < 2; ++i) machine->States.emplace_back(world().CreateObject("S", &machine->Owner()));
  machine->totalStates = 2;  // its set-up is its own, so the count comes from the content
  machine->currentState = 1;
  engine::SceneObject* holderObject = world().CreateObject("clothsHolder", &machine->Owner());
  holderObject->AddComponent<engine::BoxCollider2D>();
  auto* holder = holderObject->AddComponent<IEClothsHolder>();
  engine::SceneObject* washing = world().CreateObject("AnimMachine", &machine->Owner());
  engine::SceneObject* still = world().CreateObject("ImageMachine", &machine->Owner());
  machine->SetISystem(hub);
  holder->SetISystem(hub);
  ASSERT_EQ(machine->holder.Get(), holder);

  machine->OnTap({0, 0}, 0);  // open -> closed, empty
  EXPECT_EQ(machine->currentState, 0);
  EXPECT_FALSE(washing->ActiveSelf() && !still->ActiveSelf()) << "no wash without laundry";
  machine->OnTap({0, 0}, 0);  // open again
  EXPECT_TRUE(holder->MainCollider()->Enabled()) << "open, the holder takes laundry";
  ASSERT_TRUE(holder->OnHandleInteractee(Probe(DidivurAvuvo_ID::TOWEL)));
  machine->OnTap({0, 0}, 0);  // closed on the towel
  EXPECT_TRUE(washing->ActiveSelf());
  EXPECT_FALSE(still->ActiveSelf());
  EXPECT_FALSE(machine->TouchCollider()->Enabled()) << "untouchable while it washes";
  Seconds(1.1f);  // a wash without a clip is over at once; the door opens by itself
  EXPECT_EQ(machine->currentState, 1);
  EXPECT_TRUE(still->ActiveSelf());
  EXPECT_TRUE(machine->TouchCollider()->Enabled());

  auto* lonely = Bound<IOWashingMachine>("Lonely", {8, 0, -1});
  EXPECT_TRUE(world().GetLog().Contains("Lonely: no child \"clothsHolder\""));
  EXPECT_TRUE(lonely->OnTap({8, 0}, 0)) << "a machine missing a part still taps";
}

// As specified: the washing machine lets a dropped object fall to its foot and still reports the
// drop as not handled.
TEST_F(ToysTest, TheWashingMachineDropsObjectsAtItsFootAndPassesTheDropOn) {
  auto* machine = Bound<IOWashingMachine>("Washer", {0, 0, -1});
  HubProbe* above = Probe(8, {0, 3, -1});
  EXPECT_FALSE(machine->OnObstructInteractee(above));
  Seconds(1);
  EXPECT_NEAR(above->Bottom(), machine->Bottom(), 1e-3);
  EXPECT_FLOAT_EQ(above->Position().z, -2);
  HubProbe* below = Probe(8, {3, -2, -1});
  EXPECT_FALSE(machine->OnObstructInteractee(below));
  EXPECT_EQ(below->Position().y, -2) << "one below the bottom is left alone";
}

// As specified: the mystery box hides its slot objects closeDuration after it shuts and shows them
// openDuration after it opens; no collider is switched.
TEST_F(ToysTest, TheMysteryBoxShowsItsSlotsOnlyWhileOpen) {
  auto* box = AddEntity<IOMysteryBox>("Mystery", {0, 0, -1});
  for (int i = 0; i < 2; ++i) box->States.emplace_back(world().CreateObject("S", &box->Owner()));
  engine::SceneObject* slot = world().CreateObject("Slot", &box->Owner());
  slot->AddComponent<engine::BoxCollider2D>();
  box->Slots.emplace_back(slot);
  box->closeDuration = 0.25f;
  box->openDuration = 0.5f;
  box->SetISystem(hub);
  EXPECT_EQ(box->id, DidivurAvuvo_ID::MYSTERY_BOX);
  Seconds(0.4f);
  EXPECT_FALSE(slot->ActiveSelf()) << "shut from the start";
  box->OnTap({0, 0}, 0);
  Seconds(0.3f);
  EXPECT_FALSE(slot->ActiveSelf());
  Seconds(0.3f);
  EXPECT_TRUE(slot->ActiveSelf());
  EXPECT_TRUE(slot->GetComponent<engine::BoxCollider2D>()->Enabled());
}

// As specified: a tap on a shut cupboard door lets the cupboard above it be touched and leaves the
// door's state at 0; a door with no object above it logs that.
TEST_F(ToysTest, ACupboardDoorOpensTheCupboardAboveItAndStaysAtZero) {
  auto* cupboard = Bound<Core::Entities::IOSimple>("Cupboard", {0, 0, -1});
  cupboard->TouchCollider()->SetEnabled(false);
  engine::SceneObject* frame = world().CreateObject("Frame", &cupboard->Owner());
  auto* door = AddEntity<IOCupboardIndividualDoor>("Door", {0, 0, -1.1f}, frame);
  for (int i = 0; i < 2; ++i) door->States.emplace_back(world().CreateObject("S", &door->Owner()));
  door->SetISystem(hub);
  EXPECT_TRUE(door->OnTap({0, 0}, 0));
  EXPECT_TRUE(cupboard->TouchCollider()->Enabled());
  EXPECT_EQ(door->currentState, 0);
  EXPECT_TRUE(door->States[1]->ActiveSelf()) << "the tap applied the next state before the reset";
  auto* loose = Bound<IOCupboardIndividualDoor>("Loose", {5, 0, -1});
  EXPECT_TRUE(loose->OnTap({5, 0}, 0));
  EXPECT_TRUE(world().GetLog().Contains("Loose: no object on the cupboard"));
}

// The koala hangs on whatever carries the tree's id (51) and sits anywhere else.
TEST_F(ToysTest, TheKoalaHangsOnATreeAndSitsElsewhere) {
  engine::Sprite sitting, hanging;
  auto* koala = AddEntity<IOKoalaBear>("Koala", {0, 0, -1});
  koala->spriteToChange = koala->Owner().AddComponent<engine::SpriteRenderer>();
  koala->seatingSprite = &sitting;
  koala->hangingSprite = &hanging;
  koala->SetISystem(hub);
  EXPECT_EQ(koala->id, DidivurAvuvo_ID::KOALA_BEAR);
  EXPECT_TRUE(koala->onReleaseFilter.IsMatch(DidivurAvuvo_ID::TREE));
  koala->OnHandleInteractor(Probe(DidivurAvuvo_ID::TREE));
  EXPECT_EQ(koala->spriteToChange->sprite.Get(), &hanging);
  koala->OnHandleInteractor(Probe(DidivurAvuvo_ID::GROUND));
  EXPECT_EQ(koala->spriteToChange->sprite.Get(), &sitting);
}

TEST_F(ToysTest, SoapFoamsOnlyOverACharacterAndATissueIsThrownAwayForGood) {
  auto* soap = AddEntity<IOSoap>("Soap", {0, 0, -1});
  engine::SceneObject* foam = world().CreateObject("Foam", &soap->Owner());
  soap->bubbles = foam;
  soap->SetISystem(hub);
  EXPECT_FALSE(foam->ActiveSelf());
  EXPECT_TRUE(soap->OnHoverEnter(Probe(DidivurAvuvo_ID::CHARACTER)));
  EXPECT_TRUE(foam->ActiveSelf());
  EXPECT_TRUE(soap->OnHover(Probe(8)));
  EXPECT_FALSE(foam->ActiveSelf());

  auto* tissue = Bound<IOTissue>("Tissue", {3, 0, -1});
  EXPECT_EQ(tissue->id, DidivurAvuvo_ID::TISSUE_PAPER);
  EXPECT_TRUE(tissue->OnDump());
  Step(2);
  EXPECT_EQ(world().FindByName("Tissue"), nullptr);
}

}  // namespace
