#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/bases/care/IOSprite.h"
#include "game/bases/town/HairStyle.h"
#include "game/bases/town/IOAccessory.h"
#include "game/bases/town/SkinProps.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/IEBodyAccessoryHandler.h"
#include "game/characters/IOAnimated_eyewear.h"
#include "game/characters/WearablesData.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/Headwear_BP.h"
#include "game/characters/CharacterFixture.h"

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
