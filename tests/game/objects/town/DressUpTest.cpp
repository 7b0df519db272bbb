#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/bases/care/IOSprite.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/town/HairStyle.h"
#include "game/bases/town/IOAccessory.h"
#include "game/bases/town/SkinProps.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterFixture.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/IEBodyAccessoryHandler.h"
#include "game/characters/IOAnimated_eyewear.h"
#include "game/characters/WearablesData.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IECounterStandingSurface.h"
#include "game/objects/town/Headwear_BP.h"
#include "game/objects/town/IOChangingRoom.h"
#include "game/objects/town/IOFaceProducts.h"

namespace character_test {
namespace {

using ID = Core::ID;
using Core::Entities::ChangeSkinTexture;
using Core::Entities::IOAccessory;
using Core::Entities::IOChangeSkinColor;
using Core::Entities::IOSimple;
using Core::Entities::Character_2::IEBodyAccessoryHandler;
using Core::Entities::Character_2::WearablesData;
using Core::Entities::Character_2::Wearable::IOAnimated_eyewear;

class GroomingTest : public CharacterTest {
 protected:
  // A kid with an accessory holder on its body, made before the kid sets itself up.
  CharacterBehaviour* KidWithHolder() {
    CharacterBehaviour* kid = Spawn<CharacterBehaviour>("demo-kid", {0, -3.5f, -2}, false);
    engine::SceneObject* holder = world().CreateObject("Pocket", &kid->Owner());
    holder->transform().SetLocalPosition({0, 1, -0.1f});
    holder->AddComponent<engine::BoxCollider2D>();
    pocket = holder->AddComponent<IEBodyAccessoryHandler>();
    kid->SetISystem(hub);
    return kid;
  }
  // What the main slots hold, to see that a drop left them alone.
  static std::vector<const void*> Slots(CharacterBehaviour& kid) {
    WearablesData& w = kid.wearablesData;
    return {w.headWearHandler.current.Get(), w.eyeWearHandler.current.Get(), w.bodyWearHandler.current.Get(),
            w.neckWearHandler.current.Get(), w.maskWearHandler.current.Get()};
  }
  IEBodyAccessoryHandler* pocket = nullptr;
};

// An accessory dropped on the character goes to its holder and stays there: the character answers
// that it was taken, so the floor does not take it back, and no worn-item slot changes. Anything
// else goes by the character's own routing.
TEST_F(GroomingTest, AHolderKeepsTheAccessoryDroppedOnTheCharacter) {
  CharacterBehaviour* kid = KidWithHolder();
  ASSERT_EQ(kid->_accessoryHandlers.size(), 1u);
  const std::vector<const void*> worn = Slots(*kid);
  auto* badge = Add<IOAccessory>("Badge", {3, -3.5f, -2}, {0.4f, 0.4f});
  badge->SetISystem(hub);
  Release(*badge, Centre(*kid));
  EXPECT_EQ(badge->parent.Get(), pocket);
  EXPECT_EQ(pocket->handledAccessories.size(), 1u);
  EXPECT_NEAR(badge->LocalPosition().x, 0, 1e-4);
  EXPECT_EQ(Slots(*kid), worn) << "no slot changes";

  auto* plain = Add<IOSimple>("Ball", {3, -3.5f, -2}, {0.4f, 0.4f});
  plain->SetISystem(hub);
  EXPECT_FALSE(pocket->OnHandleInteractee(plain)) << "only accessories";
  badge->SetParent(nullptr);
  EXPECT_TRUE(pocket->handledAccessories.empty());
}

// Worn, the tinted glasses show the scene's overlay in their colour at half strength; taken off,
// the overlay returns to its colour and hides. A scene without an overlay is logged.
TEST_F(GroomingTest, TintedGlassesColourTheSceneWhileWorn) {
  engine::SceneObject* tint = world().CreateObject("Tint", &hub->Owner());
  auto* overlay = tint->AddComponent<engine::SpriteRenderer>();
  overlay->SetColor({0.2f, 0.4f, 0.6f, 1});
  tint->AddComponent<IOSprite>();
  CharacterBehaviour* kid = SpawnKid();
  auto* glasses = Add<IOAnimated_eyewear>("Shades", {3, -3.5f, -2}, {0.5f, 0.3f});
  glasses->eyewearcolor = {1, 0, 0, 1};
  glasses->SetISystem(hub);
  EXPECT_EQ(glasses->id, ID::ANIMATED_EYEWEAR);
  StepSeconds(2.1);
  EXPECT_EQ(overlay->GetColor().a, 0) << "faded out 2 s after the glasses came";
  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  EXPECT_EQ(kid->wearablesData.eyeWearHandler.current.Get(), glasses);
  EXPECT_TRUE(tint->ActiveSelf());
  EXPECT_EQ(overlay->GetColor(), (engine::Color{1, 0, 0, 0.5f}));
  kid->wearablesData.eyeWearHandler.OnRemoveExternally(glasses);
  EXPECT_EQ(overlay->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_FALSE(tint->ActiveSelf());

  world().Destroy(tint);
  Step();
  auto* lost = Add<IOAnimated_eyewear>("LostShades", {3, -3.5f, -2}, {0.5f, 0.3f});
  lost->SetISystem(hub);
  EXPECT_TRUE(LogHas("no overlay sprite in the scene"));
  lost->ChangeColor();
  lost->OriginalAlpha();
}

// Held in a hand, a skin prop changes the skin; let go, the skin returns.
TEST_F(GroomingTest, SkinPropsChangeTheSkinOnlyWhileHeld) {
  CharacterBehaviour* kid = SpawnKid();
  StepSeconds(0.5);
  auto& look = kid->skinData;
  engine::SpriteRenderer& head = *look.bodyColorHandler.head;
  const engine::Color start = head.GetColor();
  auto* paint = Add<IOChangeSkinColor>("FacePaint", {3, -3.5f, -2}, {0.3f, 0.3f});
  paint->skinColor = {0, 1, 0, 1};
  paint->SetISystem(hub);
  CharacterHand* hand = Hand(*kid, true);
  ASSERT_TRUE(hand->OnHandleInteractee(paint));
  StepSeconds(6);
  EXPECT_NEAR(head.GetColor().g, 1, 0.02f);
  EXPECT_NEAR(head.GetColor().r, 0, 0.02f);
  paint->SetParent(nullptr);
  StepSeconds(6);
  EXPECT_NEAR(head.GetColor().r, start.r, 0.02f);

  auto* mud = Add<ChangeSkinTexture>("Mud", {3, -3.5f, -2}, {0.3f, 0.3f});
  mud->texturedMaterial = engine::Material::Create(world(), "Sprites/Default");
  mud->texture = engine::Texture2D::Create(world(), 4, 4);
  mud->SetISystem(hub);
  ASSERT_TRUE(hand->OnHandleInteractee(mud));
  engine::SpriteRenderer& face = *look.faceHandler.face;
  EXPECT_EQ(face.GetMaterial()->GetTexture("_ChangedTexture"), mud->texture.Get());
  mud->SetParent(nullptr);
  EXPECT_EQ(face.SharedMaterial(), look.faceHandler.defaultMaterial.Get());
}

TEST_F(GroomingTest, AHairStyleShowsItsTwoSpritesAndKeepsTheHairColour) {
  CharacterBehaviour* kid = SpawnKid();
  auto& hair = kid->skinData.hairHandler;
  const engine::Color colour = hair.hairColor;
  hair.Apply(Core::Entities::HairStyle{.backHairGuid = "none", .foreHairGuid = "sprite-Stripes"});
  const nlohmann::json record = kid->ToJSON(nullptr);
  EXPECT_EQ(record["skin"]["hairHandler"]["backHair"], "none");
  EXPECT_EQ(record["skin"]["hairHandler"]["foreHair"], "sprite-Stripes");
  EXPECT_EQ(hair.hairColor, colour);
  ASSERT_NE(hair.foreHair.Get(), nullptr);
  EXPECT_EQ(hair.foreHair->GetSprite(), loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes"));
}

// Each time the party hat is put on, confetti pops at its place and is gone 6 s later.
TEST_F(GroomingTest, ThePartyHatPopsConfettiEachTimeItIsPutOn) {
  auto* hat = Add<Core::Entities::Headwear_BP>("PartyHat", {3, -3.5f, -2}, {0.5f, 0.5f});
  engine::SceneObject* confetti = world().CreateObject("Confetti", &hat->Owner());
  confetti->SetActive(false);
  hat->confettiEffect = confetti;
  hat->pos = {1, 2, -3};
  hat->SetISystem(hub);
  hat->SetSortingOrder(4);
  hat->SetSortingOrder(4);
  auto count = [&] {
    int n = 0;
    for (const auto& root : world().ActiveScene()->Roots())
      if (root->Name() == "Confetti" && root->ActiveSelf()) ++n;
    return n;
  };
  Step();
  EXPECT_EQ(count(), 2);
  StepSeconds(6.2);
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

using Core::Entities::IOChangingRoom;
using Fablewick::DidivurAvuvo::IOAnimatedDoor;

class ChangingRoomTest : public CharacterTest {
 protected:
  IOChangingRoom* MakeRoom(const std::vector<const char*>& body, const std::vector<const char*>& head,
                           const std::vector<const char*>& eyes) {
    auto* room = Add<IOChangingRoom>("ChangingRoom", {4, -2, -1}, {2, 3});
    room->door = Add<IOAnimatedDoor>("BoothDoor", {4, -2, -1.1f}, {2, 3});
    room->door->totalStates = 2;
    room->door->currentState = 1;
    room->door->SetISystem(hub);
    room->surface = Add<Core::Entities::IECounterStandingSurface>("BoothFloor", {4, -3.4f, -1}, {2, 0.4f});
    room->surface->SetISystem(hub);
    auto fill = [&](std::vector<engine::Ref<Core::Entities::IObject>>& list, const std::vector<const char*>& guids) {
      for (const char* guid : guids) list.emplace_back(loader->LoadAssetByGUID<Core::Entities::IObject>(guid));
    };
    fill(room->bodyWear, body);
    fill(room->headWear, head);
    fill(room->eyeWear, eyes);
    room->SetISystem(hub);
    return room;
  }
  static int Named(engine::World& w, const std::string& name) {
    int n = 0;
    for (const auto& root : w.ActiveScene()->Roots())
      for (auto* o : root->GetComponentsInChildren<Core::Entities::IObject>(true)) n += o->Owner().Name() == name;
    return n;
  }
};

// Each list that has templates dresses its slot; the others are left as they were. The item worn
// before in a dressed slot is gone, not left in the room; the door shuts and opens again.
TEST_F(ChangingRoomTest, TheEntrantIsDressedFromEachListThatHasItems) {
  struct Case {
    const char* what;
    std::vector<const char*> body, head, eyes;
  };
  const Case cases[] = {{"hats only", {}, {"demo-hat"}, {}},
                        {"everything", {"demo-shirt"}, {"demo-hat"}, {"demo-glasses"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterBehaviour* kid = SpawnKid();
    StepSeconds(0.5);
    const engine::Ref<Core::Entities::IOSimple> oldHat(Spawn<Core::Entities::IOSimple>("demo-hat", {-3, -3.5f, -2}));
    ASSERT_TRUE(kid->OnHandleInteractee(oldHat.Get()));
    const engine::Ref<Core::Entities::IOSimple> body = kid->wearablesData.bodyWearHandler.current;
    const engine::Ref<Core::Entities::IOSimple> eyes = kid->wearablesData.eyeWearHandler.current;
    IOChangingRoom* room = MakeRoom(c.body, c.head, c.eyes);
    room->OnCharacterEntered(kid);
    EXPECT_EQ(room->door->CurrentState(), 0);
    StepSeconds(2);
    EXPECT_EQ(room->door->CurrentState(), 1);
    Step();
    EXPECT_FALSE(oldHat) << "the hat worn before is destroyed";
    ASSERT_TRUE(kid->wearablesData.headWearHandler.current);
    EXPECT_EQ(kid->wearablesData.bodyWearHandler.current.Get() != body.Get(), !c.body.empty());
    EXPECT_EQ(kid->wearablesData.eyeWearHandler.current.Get() != eyes.Get(), !c.eyes.empty());
    world().Destroy(&room->Owner());
    world().Destroy(&kid->Owner());
    Step();
  }
}

// A new item the character refuses goes (logged) and the old one stays worn; something that is
// not a character shuts the door and gets nothing.
TEST_F(ChangingRoomTest, ARefusedItemGoesAndTheOldOneStays) {
  CharacterBehaviour* kid = SpawnKid();
  StepSeconds(0.5);
  auto* oldHat = Spawn<Core::Entities::IOSimple>("demo-hat", {-3, -3.5f, -2});
  ASSERT_TRUE(kid->OnHandleInteractee(oldHat));
  IOChangingRoom* room = MakeRoom({}, {"demo-hat"}, {});
  kid->inPalette = true;  // a character that takes nothing
  room->OnCharacterEntered(kid);
  StepSeconds(2);
  EXPECT_TRUE(LogHas("refused"));
  EXPECT_EQ(kid->wearablesData.headWearHandler.current.Get(), oldHat);
  EXPECT_EQ(Named(world(), "Hat"), 1) << "the refused hat is gone";
  kid->inPalette = false;

  auto* ball = Add<Core::Entities::IOSimple>("Ball", {4, -3, -1}, {0.4f, 0.4f});
  ball->SetISystem(hub);
  room->OnCharacterEntered(ball);
  StepSeconds(2);
  EXPECT_EQ(room->door->CurrentState(), 0) << "the door stays shut";
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

// Over a character, its mouth or a four-legged animal the product sprays; over a hand it does
// nothing special; leaving stops the sparkle and the sound at once.
TEST_F(CharacterTest, FaceProductsSprayOnlyOverAFaceOrAnAnimal) {
  auto* spray = Add<Core::Entities::IOFaceProducts>("HairSpray", {3, -3.5f, -2}, {0.3f, 0.6f});
  spray->particles = world().CreateObject("Mist", &spray->Owner())->AddComponent<engine::ParticleSystem>();
  spray->toRotate = 30;
  spray->SetISystem(hub);
  EXPECT_EQ(spray->id, ID::SALON_OBJECTS_HOVER);
  CharacterBehaviour* kid = SpawnKid();
  struct Case {
    const char* what;
    Core::Entities::IEntity* over;
    bool sprays;
  };
  const Case cases[] = {{"a character", kid, true}, {"its mouth", Mouth(*kid), true}, {"a hand", Hand(*kid, true), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(spray->OnHoverEnter(c.over), c.sprays);
    EXPECT_EQ(spray->particles->IsPlaying(), c.sprays);
    spray->OnHoverExit(c.over);
    EXPECT_FALSE(spray->particles->IsPlaying());
    EXPECT_FALSE(spray->audioS->IsPlaying());
  }
}

}  // namespace
}  // namespace character_test
