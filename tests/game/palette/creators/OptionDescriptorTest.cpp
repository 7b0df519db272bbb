/*
 * Checks the wearable option descriptors as JSON and as buttons in a creator's option list. The
 * JSON tests fill a descriptor with FromJSON and compare its fields or its ToJSON output. The
 * button tests call InstantiateSceneObject with a button template, a list and a parent panel, then
 * read which sprites and colours ended up on the new button's named images. A part whose GUID
 * cannot be resolved is expected to show a transparent sprite. The last test hands a mouth option
 * to a character's mouth handler instead of making a button.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "game/characters/FourLegged_MouthHandler.h"
#include "game/palette/creators/BeardAsset.h"
#include "game/palette/creators/BodyColorAsset.h"
#include "game/palette/creators/BodyTextureAsset_2Legged.h"
#include "game/palette/creators/BodyWearAsset.h"
#include "game/palette/creators/CapeAsset.h"
#include "game/palette/creators/DrapeAsset.h"
#include "game/palette/creators/EarAsset.h"
#include "game/palette/creators/EyeAsset.h"
#include "game/palette/creators/EyeWearAsset.h"
#include "game/palette/creators/EyebrowsAsset.h"
#include "game/palette/creators/FaceAsset.h"
#include "game/palette/creators/FootWearAsset.h"
#include "game/palette/creators/HairAsset.h"
#include "game/palette/creators/HairColorAsset.h"
#include "game/palette/creators/HandsAsset.h"
#include "game/palette/creators/HeadPatternAsset_2Legged.h"
#include "game/palette/creators/HeadWearAsset.h"
#include "game/palette/creators/HornAsset.h"
#include "game/palette/creators/LegAsset.h"
#include "game/palette/creators/MaskAsset_2legged.h"
#include "game/palette/creators/MouthAsset.h"
#include "game/palette/creators/NeckWearAsset.h"
#include "game/palette/creators/NoseAsset.h"
#include "game/palette/creators/PantAsset.h"
#include "game/palette/creators/ShirtAsset.h"
#include "game/palette/creators/ShoesAsset.h"
#include "game/palette/creators/SkinColorAsset.h"
#include "game/palette/creators/TailAsset.h"
#include "game/palette/creators/TattooAsset.h"
#include "game/palette/creators/TwoLegLeftHandAsset.h"
#include "game/palette/creators/TwoLegLeftLegAsset.h"
#include "game/palette/creators/TwoLegRightHandAsset.h"
#include "game/palette/creators/TwoLegRightLegAsset.h"
#include "game/palette/creators/UpperBodyAsset.h"
#include "game/palette/creators/WingAsset.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using namespace Character::Creator;
using Factory = std::function<std::unique_ptr<WearableAsset>()>;
// Lets a table row name a type without holding an object: each call of the factory makes a fresh
// descriptor, so no row inherits state from another. Rows must also be copyable to go through a
// vector's initializer list, which a std::function is and a std::unique_ptr is not.
template <class T>
Factory Make() {
  return [] { return std::make_unique<T>(); };
}

struct JsonCase {
  const char* kind;
  Factory make;
  std::vector<const char*> keys;  // in writing order
};

// Every kind writes its GUIDs under its own keys in its own order and reads them back.
TEST(OptionDescriptorJson, EachKindWritesItsKeysInOrderAndReadsThemBack) {
  const std::vector<JsonCase> cases = {
      {"BodyTextureAsset_2Legged", Make<BodyTextureAsset_2Legged>(), {"body_TextureGuid", "RH_TextureGuid", "LH_TextureGuid", "LL_TextureGuid", "RL_TextureGuid"}},
      {"MaskAsset_2legged", Make<MaskAsset_2legged>(), {"headWearGuid"}},
      {"TailAsset", Make<TailAsset>(), {"tailMeshGuid"}},
      {"BeardAsset", Make<BeardAsset>(), {"beardGuid"}},
      {"BodyWearAsset", Make<BodyWearAsset>(), {"shirtGuid", "rightUpperHandGuid", "leftUpperHandGuid", "rightUpperLegGuid", "leftUpperLegGuid", "capeMeshGuid", "drapeMeshGuid"}},
      {"CapeAsset", Make<CapeAsset>(), {"capeMeshGuid"}},
      {"DrapeAsset", Make<DrapeAsset>(), {"drapeMeshGuid"}},
      {"EarAsset", Make<EarAsset>(), {"rightEarGuid", "leftEarGuid"}},
      {"EyeAsset", Make<EyeAsset>(), {"eyeBallGuid", "eyeLidGuid"}},
      {"EyebrowsAsset", Make<EyebrowsAsset>(), {"eyebrowGuid"}},
      {"EyeWearAsset", Make<EyeWearAsset>(), {"eyeWearGuid"}},
      {"FaceAsset", Make<FaceAsset>(), {"faceGuid"}},
      {"HairAsset", Make<HairAsset>(), {"backHairGuid", "foreHairGuid"}},
      {"HandsAsset", Make<HandsAsset>(), {"rightUpperHandGuid", "leftUpperHandGuid"}},
      {"HeadPatternAsset_2Legged", Make<HeadPatternAsset_2Legged>(), {"headPatternGuid"}},
      {"HeadWearAsset", Make<HeadWearAsset>(), {"headWearGuid"}},
      {"HornAsset", Make<HornAsset>(), {"lHornGuid", "rHornGuid"}},
      {"LegAsset", Make<LegAsset>(), {"LeftLegGuid", "RightLegGuid"}},
      {"MouthAsset", Make<MouthAsset>(), {"mouthGuid"}},
      {"NoseAsset", Make<NoseAsset>(), {"noseGuid"}},
      {"PantAsset", Make<PantAsset>(), {"leftLegGuid", "rightLegGuid", "pantMeshGuid"}},
      {"ShirtAsset", Make<ShirtAsset>(), {"shirtGuid", "leftHandGuid", "rightHandGuid"}},
      {"ShoesAsset", Make<ShoesAsset>(), {"rightShoeGuid", "leftShoeGuid"}},
      {"TattooAsset", Make<TattooAsset>(), {"tattooGuid"}},
      {"TwoLegLeftHandAsset", Make<TwoLegLeftHandAsset>(), {"leftUpperHandGuid"}},
      {"TwoLegLeftLegAsset", Make<TwoLegLeftLegAsset>(), {"LeftLegGuid"}},
      {"TwoLegRightHandAsset", Make<TwoLegRightHandAsset>(), {"rightUpperHandGuid"}},
      {"TwoLegRightLegAsset", Make<TwoLegRightLegAsset>(), {"RightLegGuid"}},
      {"UpperBodyAsset", Make<UpperBodyAsset>(), {"upperBodyGuid"}},
      {"WingAsset", Make<WingAsset>(), {"wingGuid"}},
      {"FootWearAsset", Make<FootWearAsset>(), {"footWearGuid", "rightShoeGuid", "leftShoeGuid"}},
      {"NeckWearAsset", Make<NeckWearAsset>(), {"neckWearGuid"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // ordered_json keeps insertion order, so the expected text has its keys in the order of the
    // row. Plain json would sort them and put pantMeshGuid before rightLegGuid.
    nlohmann::ordered_json written = nlohmann::ordered_json::object();
    // Each value is built from its own key, for example "g-leftLegGuid", so a GUID that comes back
    // under another key shows as a difference.
    for (const char* key : c.keys) written[key] = std::string("g-") + key;
    auto option = c.make();
    // The descriptor is read from plain json, whose keys are sorted, so the order in the output
    // can only come from the descriptor itself.
    option->FromJSON(nlohmann::json::parse(written.dump()));
    EXPECT_EQ(option->ToJSON().dump(), written.dump());
    // An absent key leaves its GUID empty.
    option->FromJSON(nlohmann::json::object());
    // The same object was filled just before, so this also shows that FromJSON clears old GUIDs
    // rather than keeping them. The key must still be written: one left out would read as null,
    // which is not equal to an empty string.
    for (const char* key : c.keys) EXPECT_EQ(option->ToJSON()[key], "") << key;
  }
}

// A round trip would still pass if reading and writing swapped the same two fields, so this test
// looks at the fields themselves. The mask keeps headWearGuid in maskWearGuid, and foot wear keeps
// its two shoe GUIDs in rightFootGuid and leftFootGuid.
TEST(OptionDescriptorJson, KeysNamedApartFromTheirFieldsHoldTheRightGuids) {
  PantAsset pant;
  pant.FromJSON({{"leftLegGuid", "left"}, {"rightLegGuid", "right"}, {"pantMeshGuid", "mesh"}});
  EXPECT_EQ(pant.leftLegGuid, "left");
  EXPECT_EQ(pant.rightLegGuid, "right");
  HornAsset horn;
  horn.FromJSON({{"lHornGuid", "l"}, {"rHornGuid", "r"}});
  EXPECT_EQ(horn.lHornGuid, "l");
  EXPECT_EQ(horn.rHornGuid, "r");
  MaskAsset_2legged mask;
  mask.FromJSON({{"headWearGuid", "mask"}});
  EXPECT_EQ(mask.maskWearGuid, "mask");
  FootWearAsset shoes;
  shoes.FromJSON({{"footWearGuid", "item"}, {"rightShoeGuid", "r"}, {"leftShoeGuid", "l"}});
  EXPECT_EQ(shoes.rightFootGuid, "r");
  EXPECT_EQ(shoes.leftFootGuid, "l");
}

TEST(OptionDescriptorJson, ColourKindsHaveNoJsonForm) {
  SkinColorAsset skin;
  skin.color = engine::Color{0.5f, 0.25f, 0, 1};
  EXPECT_TRUE(skin.ToJSON().is_null());
  // Reading is ignored as well: the colour set above must survive a FromJSON that carries a
  // "color" key.
  skin.FromJSON({{"color", "#000000"}});
  EXPECT_EQ(skin.color, (engine::Color{0.5f, 0.25f, 0, 1}));
  HairColorAsset hair;
  EXPECT_TRUE(hair.ToJSON().is_null());
  BodyColorAsset body;
  EXPECT_TRUE(body.ToJSON().is_null());
  EXPECT_EQ(SkinColorAsset().color, engine::Color::White());
}

class OptionButtonTest : public CreatorTest {};

struct SignCase {
  const char* what;
  Factory make;
  nlohmann::json guids;
  bool sign;
};

// The empty-option sign stands for an option that adds nothing; either way exactly one object is
// appended, so the options after it keep their index.
TEST_F(OptionButtonTest, EmptyOptionsShowTheSignAndKeepTheirPlace) {
  // The kinds differ in what counts as empty. A beard with no GUID and hair with an empty one get
  // an ordinary button, while a cape or mask with no GUID and head wear with an empty one get the
  // sign. Hair shows the sign for a fore hair of "none" even when a back hair is given, and foot
  // wear for a footWearGuid of "none" even when both shoe sprites are set.
  const std::vector<SignCase> cases = {
      {"beard none", Make<BeardAsset>(), {{"beardGuid", "none"}}, true},
      {"beard absent", Make<BeardAsset>(), nlohmann::json::object(), false},
      {"hair none", Make<HairAsset>(), {{"foreHairGuid", "none"}, {"backHairGuid", "x"}}, true},
      {"hair empty", Make<HairAsset>(), {{"foreHairGuid", ""}}, false},
      {"head pattern none", Make<HeadPatternAsset_2Legged>(), {{"headPatternGuid", "none"}}, true},
      {"shoes none", Make<ShoesAsset>(), {{"rightShoeGuid", "none"}}, true},
      {"tattoo none", Make<TattooAsset>(), {{"tattooGuid", "none"}}, true},
      {"cape absent", Make<CapeAsset>(), nlohmann::json::object(), true},
      {"drape none", Make<DrapeAsset>(), {{"drapeMeshGuid", "none"}}, true},
      {"head wear empty", Make<HeadWearAsset>(), {{"headWearGuid", ""}}, true},
      {"eye wear none", Make<EyeWearAsset>(), {{"eyeWearGuid", "none"}}, true},
      {"mask absent", Make<MaskAsset_2legged>(), nlohmann::json::object(), true},
      {"neck wear none", Make<NeckWearAsset>(), {{"neckWearGuid", "none"}}, true},
      {"foot wear none with sprites", Make<FootWearAsset>(),
       {{"footWearGuid", "none"}, {"rightShoeGuid", "creators-sprite-ShoeRight"}, {"leftShoeGuid", "creators-sprite-ShoeLeft"}}, true},
      {"head wear set", Make<HeadWearAsset>(), {{"headWearGuid", "demo-hat"}}, false},
  };
  engine::SceneObject* templ = MakeTemplate({"ForeHair", "BackHair", "HeadWear", "EyeWear", "MaskWear", "NeckWear", "CapeMesh", "DrapeMesh"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonList buttons;
    auto first = c.make();
    first->FromJSON(c.guids);
    engine::SceneObject* made = first->InstantiateSceneObject(templ, buttons, panel);
    // An ordinary beard option follows the one under test. Two entries in the list then show that
    // the first added exactly one object, sign or not.
    BeardAsset next;
    next.beardGuid = "creators-sprite-BeardFull";
    next.InstantiateSceneObject(templ, buttons, panel);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].Get(), made);
    EXPECT_EQ(IsEmptySign(made), c.sign);
    EXPECT_EQ(made->Parent(), panel);
    EXPECT_FALSE(IsEmptySign(buttons[1].Get()));
  }
}

TEST_F(OptionButtonTest, ImagesShowTheOptionsPartsByPositionAndName) {
  ButtonList buttons;
  ShirtAsset shirt;
  shirt.shirtGuid = "creators-sprite-ShirtRed";
  shirt.leftHandGuid = "creators-sprite-ShirtRedLeftSleeve";
  shirt.rightHandGuid = "creators-sprite-ShirtRedRightSleeve";
  engine::SceneObject* button = shirt.InstantiateSceneObject(ButtonTemplate("ShirtOption"), buttons, panel);
  EXPECT_EQ(SpriteOn(button, "LeftSleeve"), Sprite("ShirtRedLeftSleeve"));
  EXPECT_EQ(SpriteOn(button, "RightSleeve"), Sprite("ShirtRedRightSleeve"));
  EXPECT_EQ(SpriteOn(button, "Body"), Sprite("ShirtRed"));

  HairAsset hair;
  hair.foreHairGuid = "creators-sprite-HairSpikyFore";
  // A GUID that resolves to nothing gives its image the transparent sprite, and the fore hair
  // beside it is unaffected.
  hair.backHairGuid = "unknown-guid";
  button = hair.InstantiateSceneObject(ButtonTemplate("HairOption"), buttons, panel);
  EXPECT_EQ(SpriteOn(button, "ForeHair"), Sprite("HairSpikyFore"));
  EXPECT_EQ(SpriteOn(button, "BackHair"), Sprite("Transparent"));

  HeadWearAsset hat;
  // Unlike the sprite GUIDs above, this one names a wearable, and the button shows that wearable's
  // picture.
  hat.headWearGuid = "demo-hat";
  button = hat.InstantiateSceneObject(ButtonTemplate("HeadWearOption"), buttons, panel);
  EXPECT_EQ(SpriteOn(button, "HeadWear"), loader->LoadAssetFromPath<engine::Sprite>("Sprites/Hat"));
  hat.headWearGuid = "demo-ball";  // a template that is no head wear
  button = hat.InstantiateSceneObject(ButtonTemplate("HeadWearOption"), buttons, panel);
  EXPECT_EQ(SpriteOn(button, "HeadWear"), Sprite("Transparent"));

  NeckWearAsset scarf;
  scarf.neckWearGuid = "demo-scarf";
  button = scarf.InstantiateSceneObject(ButtonTemplate("NeckWearOption"), buttons, panel);
  EXPECT_EQ(SpriteOn(button, "NeckWear"), loader->LoadAssetFromPath<engine::Sprite>("Sprites/Scarf"));

  SkinColorAsset skin;
  skin.color = engine::Color{0.2f, 0.4f, 0.6f, 1};
  button = skin.InstantiateSceneObject(ButtonTemplate("SkinOption"), buttons, panel);
  EXPECT_EQ(Image(button, "Swatch")->color, skin.color);
  // Shirt, hair, two head wear options, scarf and skin make six, so the head wear that showed a
  // transparent sprite still got its button.
  EXPECT_EQ(buttons.size(), 6u);
}

TEST_F(OptionButtonTest, AnOutfitButtonFillsItsNamedImagesOnly) {
  engine::SceneObject* templ = MakeTemplate({"Shirt", "Badge", "cape", "drape"});
  // The outfit has no GUID for Badge, so the button must keep the template's sprite on it.
  Image(templ, "Badge")->sprite.Reset(Sprite("CategorySelected"));
  // The template's cape is red at half opacity. The button must reset it to white, or the tint
  // would colour whatever sprite is put there.
  Image(templ, "cape")->color = engine::Color{1, 0, 0, 0.5f};
  ButtonList buttons;
  BodyWearAsset outfit;
  outfit.shirtGuid = "creators-sprite-OutfitOverall";
  outfit.capeMeshGuid = "unknown-mesh";
  // For a mesh the button shows a picture that goes with it: this drape gives
  // OutfitOverallDrapePicture, while the unknown cape mesh gives the transparent sprite.
  outfit.drapeMeshGuid = "creators-mesh-OutfitOverallDrape";
  engine::SceneObject* button = outfit.InstantiateSceneObject(templ, buttons, panel);
  EXPECT_EQ(SpriteOn(button, "Shirt"), Sprite("OutfitOverall"));
  EXPECT_EQ(SpriteOn(button, "Badge"), Sprite("CategorySelected"));
  EXPECT_EQ(SpriteOn(button, "cape"), Sprite("Transparent"));
  EXPECT_EQ(Image(button, "cape")->color, engine::Color::White());
  EXPECT_EQ(SpriteOn(button, "drape"), Sprite("OutfitOverallDrapePicture"));
}

TEST_F(OptionButtonTest, MouthAndNoseShowTheFaceOfThePetCreatorsCharacterWhenThereIsOne) {
  engine::SceneObject* templ = ButtonTemplate("MouthOption");
  ButtonList buttons;
  MouthAsset mouth;
  mouth.mouthGuid = "creators-sprite-MouthSmile";
  engine::SceneObject* plain = mouth.InstantiateSceneObject(templ, buttons, panel);
  EXPECT_EQ(SpriteOn(plain, "Mouth"), Sprite("MouthSmile"));
  EXPECT_EQ(SpriteOn(plain, "Face"), nullptr);

  auto* face = world().CreateObject("Face")->AddComponent<engine::SpriteRenderer>();
  face->sprite.Reset(Sprite("EarPointyLeft"));
  // The reference is static, so it is shared by all descriptors and not set on the nose itself. It
  // has to be in place before the button is made.
  WearableAsset::faceBehindOptions.Reset(face);
  NoseAsset nose;
  nose.noseGuid = "creators-sprite-NoseRound";
  engine::SceneObject* onFace = nose.InstantiateSceneObject(ButtonTemplate("NoseOption"), buttons, panel);
  // Cleared before the checks, since a static reference would otherwise carry over into later
  // tests. The button keeps the face sprite it was given when it was made.
  WearableAsset::faceBehindOptions.Reset();
  EXPECT_EQ(SpriteOn(onFace, "Face"), Sprite("EarPointyLeft"));
  EXPECT_EQ(SpriteOn(onFace, "Nose"), Sprite("NoseRound"));
}

// This kind returns null and appends nothing, so a caller must allow for a null result, and the
// option takes up no index in the list.
TEST_F(OptionButtonTest, ABodyColourOptionMakesNoButton) {
  ButtonList buttons;
  BodyColorAsset colour;
  EXPECT_EQ(colour.InstantiateSceneObject(MakeTemplate({}), buttons, panel), nullptr);
  EXPECT_TRUE(buttons.empty());
}

// The handler works here without a character around it, as the test sets its mouth renderer by
// hand. Applying the option changes the drawn sprite and also records the GUID, which ToJSON then
// writes under "mouth".
TEST_F(OptionButtonTest, AFourLeggedPetsMouthWearsTheMouthOption) {
  Core::Entities::Character_2::Wearable::FourLegged_MouthHandler handler;
  auto* renderer = world().CreateObject("Mouth")->AddComponent<engine::SpriteRenderer>();
  handler.mouth.Reset(renderer);
  MouthAsset open;
  open.mouthGuid = "creators-sprite-MouthOpen";
  handler.Apply(open);
  EXPECT_EQ(renderer->GetSprite(), Sprite("MouthOpen"));
  EXPECT_EQ(handler.ToJSON()["mouth"], "creators-sprite-MouthOpen");
}

}  // namespace
}  // namespace creator_test
