#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "game/bases/town/HairStyle.h"
#include "game/characters/CharacterHair.h"
#include "game/characters/FaceTattooHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace character_test {
namespace {

using Core::Entities::Character_2::SkinHandler;

void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 0.003f) << what;
  EXPECT_NEAR(actual.g, expected.g, 0.003f) << what;
  EXPECT_NEAR(actual.b, expected.b, 0.003f) << what;
  EXPECT_NEAR(actual.a, expected.a, 0.003f) << what;
}

TEST(LookColorTextTest, SixOrEightHexDigitsParseAndNothingElse) {
  const struct {
    nlohmann::json text;
    std::optional<engine::Color> color;
  } cases[] = {
      {"FF000080", engine::Color{1, 0, 0, 128 / 255.0f}},
      {"00ff00", engine::Color{0, 1, 0, 1}},  // six digits: opaque
      {"#FF0000", std::nullopt},              // the "#" is not part of the text
      {"FF00", std::nullopt},
      {"FF0000800", std::nullopt},
      {"GG0000", std::nullopt},
      {"red", std::nullopt},
      {"", std::nullopt},
      {12, std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.dump());
    std::optional<engine::Color> parsed = SkinHandler::ParseColorText(c.text);
    ASSERT_EQ(parsed.has_value(), c.color.has_value());
    if (parsed) ExpectColor(*parsed, *c.color, "parsed");
  }
}

// The hair, body colour and mouth save what they show and show it again from the record; a colour
// text that does not parse leaves the front hair red and the skin as it was.
TEST_F(CharacterTest, TheLookIsSavedAndShownAgainFromTheRecord) {
  CharacterBehaviour* kid = SpawnKid();
  auto& skin = kid->skinData;
  skin.hairHandler.Apply("none", "sprite-Stripes", engine::Color{0, 0, 1, 1});
  skin.bodyColorHandler.Apply(engine::Color{0.2f, 0.4f, 0.6f, 1});
  skin.mouthHandler.Apply("sprite-ShirtSleeve");
  const nlohmann::json record = kid->ToJSON(nullptr);
  EXPECT_EQ(record["skin"]["hairHandler"],
            nlohmann::json({{"backHair", "none"}, {"foreHair", "sprite-Stripes"}, {"foreHairColor", "0000FFFF"}}));
  EXPECT_EQ(record["skin"]["bodyColorHandler"], nlohmann::json({{"bodyColorHandler", "336699FF"}}));
  EXPECT_EQ(record["skin"]["mouthHandler"], nlohmann::json({{"mouth", "sprite-ShirtSleeve"}}));
  EXPECT_TRUE(record["skin"]["eyeHandler"].is_null()) << "a handler never customised saves null";

  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  engine::Sprite* sleeve = loader->LoadAssetByGUID<engine::Sprite>("sprite-ShirtSleeve");
  CharacterBehaviour* again = RestoreKid(record);
  auto& look = again->skinData;
  EXPECT_EQ(look.hairHandler.foreHair->GetSprite(), stripes);
  ExpectColor(look.hairHandler.GetHairColor(), {0, 0, 1, 1}, "hair");
  ExpectColor(look.bodyColorHandler.head->GetColor(), {0.2f, 0.4f, 0.6f, 1}, "skin");
  EXPECT_EQ(look.mouthHandler.mouth->GetSprite(), sleeve);
  look.mouthHandler.mouth->SetSprite(nullptr);  // as an animation frame would
  look.mouthHandler.UpdateMouth();
  EXPECT_EQ(look.mouthHandler.mouth->GetSprite(), sleeve);
  EXPECT_EQ(nlohmann::json(again->ToJSON(nullptr))["skin"], record["skin"]);

  nlohmann::json bad = record;
  bad["skin"]["hairHandler"]["foreHairColor"] = "0000F";
  bad["skin"]["bodyColorHandler"]["bodyColorHandler"] = "not-a-colour";
  CharacterBehaviour* odd = RestoreKid(bad);
  ExpectColor(odd->skinData.hairHandler.GetHairColor(), {1, 0, 0, 1}, "the front hair's fallback");
  ExpectColor(odd->skinData.bodyColorHandler.head->GetColor(),
              SpawnKid()->skinData.bodyColorHandler.head->GetColor(), "the skin keeps its colour");
  EXPECT_TRUE(LogHas("is no colour text"));
}

// Null, a missing key and a value of the wrong type are read alike: nothing shown changes.
TEST_F(CharacterTest, AbsentLookDataChangesNothing) {
  const engine::Color hair = SpawnKid()->skinData.hairHandler.GetHairColor();
  for (const char* skin : {R"({"hairHandler": null, "mouthHandler": null})", "{}", R"({"hairHandler": "red"})",
                           R"("pale")", "null"}) {
    SCOPED_TRACE(skin);
    CharacterBehaviour* kid = RestoreKid({{"skin", nlohmann::json::parse(skin)}});
    ExpectColor(kid->skinData.hairHandler.GetHairColor(), hair, "hair");
    EXPECT_TRUE(kid->skinData.hairHandler.CustomizedData().is_null());
    EXPECT_TRUE(nlohmann::json(kid->ToJSON(nullptr))["skin"]["hairHandler"].is_null());
  }
}

// The skin fades to a new colour, a step every tenth of a second that moves by one frame's time,
// the target saved at once; then back to the template's colour.
TEST_F(CharacterTest, TheSkinFadesAndSavesTheTargetAtOnce) {
  CharacterBehaviour* kid = SpawnKid();
  auto& body = kid->skinData.bodyColorHandler;
  ASSERT_NE(body.head.Get(), nullptr);
  engine::SpriteRenderer& head = *body.head;
  const engine::Color start = head.GetColor();
  const engine::Color green{0, 1, 0, 1};
  kid->ChangeSkinColor(green);
  EXPECT_EQ(nlohmann::json(kid->ToJSON(nullptr))["skin"]["bodyColorHandler"]["bodyColorHandler"], "00FF00FF");
  const float firstStep = head.GetColor().r;
  EXPECT_NEAR(firstStep, start.r * 0.9f, 0.01f) << "a tenth of the way at once";
  StepSeconds(2);
  const float later = head.GetColor().r;
  EXPECT_LT(later, firstStep);
  EXPECT_GT(later, 0.0f) << "twenty steps of one frame each are not yet the way";
  StepSeconds(4);
  for (auto& r : body.allSkin)
    if (r) ExpectColor(r->GetColor(), green, "faded");
  kid->ChangeSkinColorToOriginal();
  StepSeconds(6);
  ExpectColor(head.GetColor(), start, "back to the colour the nose showed at the start");
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

using namespace Core::Entities::Character_2;

// Look handlers wired to renderers of their own, each on an object of its own.
class LookHandlerTest : public CharacterTest {
 public:
  engine::SpriteRenderer* NewRenderer(bool active = true) {
    engine::SceneObject* object = world().CreateObject("Part");
    object->SetActive(active);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetColor({0.9f, 0.8f, 0.7f, 1});
    return renderer;
  }
  engine::Sprite* Stripes() { return loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes"); }
};

// One row per handler kind with a sprite option: what the option saves, which renderers show it,
// and whether a colour is saved (and its "color" falls back to grey when it does not parse).
TEST_F(LookHandlerTest, EveryPartSavesItsOptionAndShowsItAgainFromTheRecord) {
  struct Handler {
    std::unique_ptr<SkinHandler> handler;
    std::vector<engine::SpriteRenderer*> shows;  // the renderers the option feeds
  };
  struct Case {
    const char* name;
    std::function<Handler(LookHandlerTest&)> make;
    std::function<void(SkinHandler&)> apply;  // the option with sprite-Stripes, in blue where it takes a colour
    nlohmann::json record;
  };
  const engine::Color blue{0, 0, 1, 1};
  auto one = [](auto handler, auto field, LookHandlerTest& t) {
    (handler.get()->*field) = t.NewRenderer();
    std::vector<engine::SpriteRenderer*> shows{(handler.get()->*field).Get()};
    return Handler{std::move(handler), shows};
  };
  auto two = [](auto handler, auto a, auto b, LookHandlerTest& t) {
    (handler.get()->*a) = t.NewRenderer();
    (handler.get()->*b) = t.NewRenderer();
    std::vector<engine::SpriteRenderer*> shows{(handler.get()->*a).Get(), (handler.get()->*b).Get()};
    return Handler{std::move(handler), shows};
  };
  const Case cases[] = {
      {"eye", [&](LookHandlerTest& t) { return one(std::make_unique<EyeHandler>(), &EyeHandler::eyeLid, t); },
       [](SkinHandler& h) { static_cast<EyeHandler&>(h).Apply("sprite-Stripes"); }, {{"eyeLid", "sprite-Stripes"}}},
      {"nose", [&](LookHandlerTest& t) { return one(std::make_unique<NoseHandler>(), &NoseHandler::nose, t); },
       [&](SkinHandler& h) { static_cast<NoseHandler&>(h).Apply("sprite-Stripes", blue); },
       {{"nose", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"eyebrow", [&](LookHandlerTest& t) { return one(std::make_unique<EyebrowHandler>(), &EyebrowHandler::eyebrow, t); },
       [&](SkinHandler& h) { static_cast<EyebrowHandler&>(h).Apply("sprite-Stripes", blue); },
       {{"eyebrow", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"beard", [&](LookHandlerTest& t) { return one(std::make_unique<BeardHandler>(), &BeardHandler::beard, t); },
       [&](SkinHandler& h) { static_cast<BeardHandler&>(h).Apply("sprite-Stripes", blue); },
       {{"beard", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"tattoo", [&](LookHandlerTest& t) { return one(std::make_unique<TattooHandler>(), &TattooHandler::tattoo, t); },
       [&](SkinHandler& h) { static_cast<TattooHandler&>(h).Apply("sprite-Stripes", blue); },
       {{"tattoo", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"face", [&](LookHandlerTest& t) { return one(std::make_unique<FaceHandler>(), &FaceHandler::face, t); },
       [&](SkinHandler& h) { static_cast<FaceHandler&>(h).Apply("sprite-Stripes", blue); },
       {{"face", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"hands", [&](LookHandlerTest& t) { return two(std::make_unique<HandsHandler>(), &HandsHandler::RUHand, &HandsHandler::LUHand, t); },
       [](SkinHandler& h) { static_cast<HandsHandler&>(h).Apply("sprite-Stripes", "sprite-Stripes"); },
       {{"RUHand", "sprite-Stripes"}, {"LUHand", "sprite-Stripes"}}},
      {"legs", [&](LookHandlerTest& t) { return two(std::make_unique<LegHandler>(), &LegHandler::RightLeg, &LegHandler::LeftLeg, t); },
       [](SkinHandler& h) { static_cast<LegHandler&>(h).Apply("sprite-Stripes", "sprite-Stripes"); },
       {{"RightLeg", "sprite-Stripes"}, {"LeftLeg", "sprite-Stripes"}}},
      {"upper body", [&](LookHandlerTest& t) { return one(std::make_unique<UpperBodyHandler>(), &UpperBodyHandler::upperBody, t); },
       [](SkinHandler& h) { static_cast<UpperBodyHandler&>(h).Apply("sprite-Stripes"); }, {{"upperBody", "sprite-Stripes"}}},
      {"horns", [&](LookHandlerTest& t) { return two(std::make_unique<HornHandler>(), &HornHandler::RHorn, &HornHandler::LHorn, t); },
       [](SkinHandler& h) { static_cast<HornHandler&>(h).Apply("sprite-Stripes", "sprite-Stripes"); },
       {{"rHorn", "sprite-Stripes"}, {"lHorn", "sprite-Stripes"}}},
      {"ears", [&](LookHandlerTest& t) { return two(std::make_unique<EarHandler>(), &EarHandler::rightEar, &EarHandler::leftEar, t); },
       [](SkinHandler& h) { static_cast<EarHandler&>(h).Apply("sprite-Stripes", "sprite-Stripes"); },
       {{"rightEar", "sprite-Stripes"}, {"leftEar", "sprite-Stripes"}}},
      {"wing", [&](LookHandlerTest& t) { return one(std::make_unique<WingHandler>(), &WingHandler::wing, t); },
       [](SkinHandler& h) { static_cast<WingHandler&>(h).Apply("sprite-Stripes"); }, {{"wing", "sprite-Stripes"}}},
      {"tail", [&](LookHandlerTest& t) { return one(std::make_unique<TailHandler>(), &TailHandler::tail, t); },
       [](SkinHandler& h) { static_cast<TailHandler&>(h).Apply("sprite-Stripes"); }, {{"tail", "sprite-Stripes"}}},
      {"head pattern", [&](LookHandlerTest& t) { return one(std::make_unique<HeadPatternHandler_2Legged>(), &HeadPatternHandler_2Legged::headPattern, t); },
       [&](SkinHandler& h) { static_cast<HeadPatternHandler_2Legged&>(h).Apply("sprite-Stripes", blue); },
       {{"headPattern", "sprite-Stripes"}, {"color", "0000FFFF"}}},
      {"left leg", [&](LookHandlerTest& t) { return one(std::make_unique<TwoLegLeftLegHandler>(), &TwoLegLeftLegHandler::LeftLeg, t); },
       [](SkinHandler& h) { static_cast<TwoLegLeftLegHandler&>(h).Apply("sprite-Stripes"); }, {{"LeftLeg", "sprite-Stripes"}}},
      {"right leg", [&](LookHandlerTest& t) { return one(std::make_unique<TwoLegRightLegHandler>(), &TwoLegRightLegHandler::RightLeg, t); },
       [](SkinHandler& h) { static_cast<TwoLegRightLegHandler&>(h).Apply("sprite-Stripes"); }, {{"RightLeg", "sprite-Stripes"}}},
      {"left hand", [&](LookHandlerTest& t) { return one(std::make_unique<TwoLegLefthandHandler>(), &TwoLegLefthandHandler::LUHand, t); },
       [](SkinHandler& h) { static_cast<TwoLegLefthandHandler&>(h).Apply("sprite-Stripes"); }, {{"LUHand", "sprite-Stripes"}}},
      {"right hand", [&](LookHandlerTest& t) { return one(std::make_unique<TwoLegRighthandHandler>(), &TwoLegRighthandHandler::RUHand, t); },
       [](SkinHandler& h) { static_cast<TwoLegRighthandHandler&>(h).Apply("sprite-Stripes"); }, {{"RUHand", "sprite-Stripes"}}},
  };
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handler applied = c.make(*this);
    c.apply(*applied.handler);
    EXPECT_EQ(applied.handler->ToJSON(), c.record);
    for (engine::SpriteRenderer* r : applied.shows) EXPECT_EQ(r->GetSprite(), Stripes());

    Handler loaded = c.make(*this);
    loaded.handler->FromJSON(c.record);
    const bool coloured = c.record.contains("color");
    for (engine::SpriteRenderer* r : loaded.shows) {
      EXPECT_EQ(r->GetSprite(), Stripes());
      ExpectColor(r->GetColor(), coloured ? blue : engine::Color{0.9f, 0.8f, 0.7f, 1}, "loaded");
    }
    EXPECT_EQ(loaded.handler->ToJSON(), c.record);

    // An unknown GUID keeps the sprite on load and clears it on apply; a colour text that does not
    // parse leaves the fallback grey.
    nlohmann::json odd = c.record;
    for (auto& [key, value] : odd.items())
      if (key != "color") value = "no-such-sprite";
    if (coloured) odd["color"] = "0000F";
    Handler bad = c.make(*this);
    for (engine::SpriteRenderer* r : bad.shows) r->SetSprite(Stripes());
    bad.handler->FromJSON(odd);
    for (engine::SpriteRenderer* r : bad.shows) {
      EXPECT_EQ(r->GetSprite(), Stripes()) << "the renderer keeps its sprite";
      if (coloured) ExpectColor(r->GetColor(), grey, "fallback");
    }
  }
  EXPECT_TRUE(LogHas("is no colour text"));
}

// The body pattern shows on five renderers, one colour for all; the pattern colour field follows
// the body renderer at an option and is not touched by a colour alone.
TEST_F(LookHandlerTest, TheBodyPatternColoursItsFiveRenderersAlike) {
  BodyTexturehandler_2Legged pattern;
  std::vector<engine::SpriteRenderer*> all;
  for (auto* field : {&pattern.body_Pattern, &pattern.LH_Pattern, &pattern.RH_Pattern, &pattern.LL_Pattern, &pattern.RL_Pattern}) {
    *field = NewRenderer();
    all.push_back(field->Get());
  }
  pattern.ApplyPattern("sprite-Stripes", "sprite-Stripes", "none", "sprite-Stripes", "sprite-Stripes", {1, 0, 0, 1});
  EXPECT_EQ(pattern.RH_Pattern->GetSprite(), nullptr) << "\"none\" names no sprite";
  ExpectColor(pattern.patternColor, {0.9f, 0.8f, 0.7f, 1}, "the body renderer's colour before the option's");
  pattern.ApplyPatternColor({0, 1, 0, 1});
  ExpectColor(pattern.patternColor, {0.9f, 0.8f, 0.7f, 1}, "a colour alone keeps the field");
  for (auto* r : all) ExpectColor(r->GetColor(), {0, 1, 0, 1}, "all five");
  const nlohmann::json record = pattern.ToJSON();
  EXPECT_EQ(record["color"], "00FF00FF");
  EXPECT_EQ(record["RH_Pattern"], "none");

  BodyTexturehandler_2Legged again;
  for (auto* field : {&again.body_Pattern, &again.LH_Pattern, &again.RH_Pattern, &again.LL_Pattern, &again.RL_Pattern})
    *field = NewRenderer();
  nlohmann::json odd = record;
  odd["color"] = "nope";
  again.FromJSON(odd);
  ExpectColor(again.RL_Pattern->GetColor(), {0.5f, 0.5f, 0.5f, 1}, "grey on all five");
  ExpectColor(again.body_Pattern->GetColor(), {0.5f, 0.5f, 0.5f, 1}, "grey on all five");
}

// Shown iff sprite: the beard and head pattern switch on and off with their option, but a load
// never switches them on; the tattoo found on load is switched on.
TEST_F(LookHandlerTest, BeardHeadPatternAndTattooShowOnlyWithASprite) {
  BeardHandler beard;
  beard.beard = NewRenderer(false);
  beard.Apply("sprite-Stripes");
  EXPECT_TRUE(beard.beard->Owner().ActiveSelf());
  beard.Apply("no-such-sprite");
  EXPECT_FALSE(beard.beard->Owner().ActiveSelf());
  EXPECT_EQ(beard.beard->GetSprite(), nullptr);

  BeardHandler loadedBeard;
  loadedBeard.beard = NewRenderer(false);
  loadedBeard.FromJSON({{"beard", "sprite-Stripes"}});
  EXPECT_FALSE(loadedBeard.beard->Owner().ActiveSelf());
  HeadPatternHandler_2Legged head;
  head.headPattern = NewRenderer(false);
  head.FromJSON({{"headPattern", "sprite-Stripes"}});
  EXPECT_FALSE(head.headPattern->Owner().ActiveSelf());

  TattooHandler tattoo;
  tattoo.tattoo = NewRenderer(false);
  tattoo.FromJSON({{"tattoo", "sprite-Stripes"}});
  EXPECT_TRUE(tattoo.tattoo->Owner().ActiveSelf());
}

// Horn and wing colours make the data present but are not saved; blush and whiskers carry their
// data back exactly as it came.
TEST_F(LookHandlerTest, HornAndWingColoursAreNotSavedAndBlushAndWhiskersCarryTheirData) {
  HornHandler horns;
  horns.LHorn = NewRenderer();
  horns.RHorn = NewRenderer();
  horns.Apply(engine::Color{1, 0, 1, 1});
  EXPECT_EQ(horns.ToJSON(), nlohmann::json::object());
  ExpectColor(horns.LHorn->GetColor(), {1, 0, 1, 1}, "left horn");
  ExpectColor(horns.RHorn->GetColor(), {1, 0, 1, 1}, "right horn");
  WingHandler wing;
  wing.wing = NewRenderer();
  wing.Apply(engine::Color{1, 0, 1, 1});
  EXPECT_EQ(wing.ToJSON(), nlohmann::json::object());

  const nlohmann::json data = {{"anything", {1, 2, 3}}, {"color", "bad"}};
  BlushHandler blush;
  blush.blush = NewRenderer();
  blush.FromJSON(data);
  EXPECT_EQ(blush.ToJSON(), data);
  ExpectColor(blush.blush->GetColor(), {0.9f, 0.8f, 0.7f, 1}, "nothing shown changes");
  WhiskerHandler whiskers;
  whiskers.FromJSON(data);
  EXPECT_EQ(whiskers.ToJSON(), data);
}

// The eyebrows keep their sprite against the animation; a colour of their own is kept as browColor.
TEST_F(LookHandlerTest, TheEyebrowsPutTheirSpriteBackAfterAnimation) {
  EyebrowHandler brows;
  brows.eyebrow = NewRenderer();
  brows.Apply("sprite-Stripes");
  brows.eyebrow->SetSprite(nullptr);
  brows.UpdateEyebrows();
  EXPECT_EQ(brows.eyebrow->GetSprite(), Stripes());
  brows.SetEyebrowColor({0, 0, 0, 1});
  ExpectColor(brows.browColor, {0, 0, 0, 1}, "field");
  EXPECT_EQ(brows.ToJSON()["color"], "000000FF");
}

// The weird medicine's texture swap: the face and the rest take the material, each renderer its
// own instance holding the texture; back to default they share a fresh default material.
TEST_F(LookHandlerTest, TheTextureSwapGivesEveryRendererTheTextureAndTheDefaultBack) {
  CharacterBehaviour* kid = SpawnKid();
  auto& look = kid->skinData;
  ASSERT_NE(look.faceHandler.face.Get(), nullptr) << "the demo kid's face handler is wired";
  engine::Material* material = engine::Material::Create(world(), "Sprites/Default");
  engine::Texture2D* texture = engine::Texture2D::Create(world(), 4, 4);
  for (SkinHandler* handler : look.TextureHandlers()) handler->ChangeSkinTexture(material, texture);
  engine::SpriteRenderer& face = *look.faceHandler.face;
  ASSERT_NE(face.GetMaterial(), nullptr);
  EXPECT_EQ(face.GetMaterial()->GetTexture("_ChangedTexture"), texture);
  EXPECT_EQ(look.noseHandler.nose->GetMaterial()->GetTexture("_ChangedTexture"), texture);
  for (SkinHandler* handler : look.TextureHandlers()) handler->ChangeSkinTextureToDefault();
  EXPECT_EQ(face.SharedMaterial(), look.faceHandler.defaultMaterial.Get());
  EXPECT_EQ(face.SharedMaterial()->GetTexture("_ChangedTexture"), nullptr);
}

// The whole look as the kid saves it: 24 keys in their order, the head pattern under
// "headTexture"; a creator's new character forgets all of it.
TEST_F(LookHandlerTest, TheKidsLookRoundTripsUnderItsTwentyFourKeys) {
  CharacterBehaviour* kid = SpawnKid();
  auto& look = kid->skinData;
  look.eyeHandler.Apply("sprite-Stripes");
  look.noseHandler.Apply(engine::Color{0, 1, 0, 1});
  look.faceHandler.Apply("sprite-Stripes", {1, 1, 0, 1});
  look.headTexturehandler.Apply("none");
  const nlohmann::ordered_json skin = look.ToJSON();
  std::vector<std::string> keys;
  for (auto it = skin.begin(); it != skin.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, std::vector<std::string>(SkinData::Keys.begin(), SkinData::Keys.end()));
  // The head pattern's colour field (white: the kid has no head-pattern renderer) goes with its option.
  EXPECT_EQ(nlohmann::json(skin["headTexture"]), nlohmann::json({{"headPattern", "none"}, {"color", "FFFFFFFF"}}));
  EXPECT_EQ(skin["noseHandler"], nlohmann::ordered_json({{"color", "00FF00FF"}}));

  CharacterBehaviour* again = RestoreKid({{"skin", nlohmann::json(skin)}});
  EXPECT_EQ(again->skinData.eyeHandler.eyeLid->GetSprite(), Stripes());
  ExpectColor(again->skinData.noseHandler.nose->GetColor(), {0, 1, 0, 1}, "nose");
  EXPECT_EQ(nlohmann::json(again->skinData.ToJSON()), nlohmann::json(skin));

  again->skinData.OnInstantiatedByCreator();
  const nlohmann::ordered_json forgotten = again->skinData.ToJSON();
  for (auto it = forgotten.begin(); it != forgotten.end(); ++it) EXPECT_TRUE(it->is_null()) << it.key();
}

// The skin is ten fixed renderers in a fixed order; a fade starts every renderer from the nose's
// colour at that moment, so the horns and the beard, after the nose, start from its first step.
TEST_F(LookHandlerTest, TheSkinIsTenRenderersAndFadesFromTheNose) {
  BodyColorHandler body;
  engine::Ref<engine::SpriteRenderer> BodyColorHandler::*fields[] = {
      &BodyColorHandler::LeftArm, &BodyColorHandler::RightArm, &BodyColorHandler::LeftLeg,
      &BodyColorHandler::RightLeg, &BodyColorHandler::Torso, &BodyColorHandler::head,
      &BodyColorHandler::nose, &BodyColorHandler::RHorn, &BodyColorHandler::LHorn, &BodyColorHandler::Beard};
  for (auto field : fields) body.*field = NewRenderer();
  const engine::Color noseStart{0.2f, 0.4f, 0.6f, 1};
  body.nose->SetColor(noseStart);
  CharacterBehaviour* kid = SpawnKid();
  body.Init(kid);
  ASSERT_EQ(body.allSkin.size(), std::size(fields));
  for (size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(body.allSkin[i].Get(), (body.*fields[i]).Get()) << i;
  ExpectColor(body.trueSkinColor, noseStart, "the nose's colour at Init");

  const engine::Color to{1, 1, 1, 1};
  auto step = [&](engine::Color from) {
    return engine::Color{from.r + (to.r - from.r) * 0.1f, from.g + (to.g - from.g) * 0.1f,
                         from.b + (to.b - from.b) * 0.1f, 1};
  };
  body.ApplyFadely(to, kid);
  ExpectColor(body.LeftArm->GetColor(), step(noseStart), "before the nose: from the nose's colour");
  ExpectColor(body.nose->GetColor(), step(noseStart), "the nose's first step");
  ExpectColor(body.Beard->GetColor(), step(step(noseStart)), "after the nose: from its first step");
  EXPECT_EQ(body.CustomizedData()["bodyColorHandler"], "FFFFFFFF");
}

// A restored skin colour is shown before Init, and Init takes it as the colour to return to.
TEST_F(LookHandlerTest, ARestoredSkinColourIsTheColourToReturnTo) {
  BodyColorHandler body;
  body.nose = NewRenderer();
  body.head = NewRenderer();
  body.FromJSON({{"bodyColorHandler", "336699"}});
  ExpectColor(body.head->GetColor(), {0.2f, 0.4f, 0.6f, 1}, "shown before Init");
  CharacterBehaviour* kid = SpawnKid();
  body.Init(kid);
  ExpectColor(body.trueSkinColor, {0.2f, 0.4f, 0.6f, 1}, "the restored colour");
  body.Apply({0, 0, 0, 1});
  body.SetDefaultBodyColor(kid);
  StepSeconds(6);
  ExpectColor(body.head->GetColor(), {0.2f, 0.4f, 0.6f, 1}, "back to the restored colour");
}

}  // namespace
}  // namespace character_test

namespace character_test {
namespace {

using namespace Core::Entities::Character_2;

class CharacterHairTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    kid = SpawnKid();
    hair = Add<CharacterHair>("HairObject", {0, 0, -1});
    hair->Set_Character(kid);
    kid->skinData.hairHandler.SetHairColor({1, 1, 1, 1});
  }
  engine::Color Hair() const { return kid->skinData.hairHandler.GetHairColor(); }
  CharacterBehaviour* kid = nullptr;
  CharacterHair* hair = nullptr;
};

// The colour cycle blends to each colour in turn and keeps going; an empty list keeps the hair's
// colour and says so instead of failing.
TEST_F(CharacterHairTest, TheColourCycleBlendsToEachColourAndAnEmptyListChangesNothing) {
  EXPECT_EQ(hair->id, Core::ID::CHARACTER_HAIR);
  hair->ChangeHairColor({});
  EXPECT_FALSE(hair->colorChangeRoutine);
  EXPECT_TRUE(LogHas("ChangeHairColor: no colours given"));
  StepSeconds(1);
  ExpectColor(Hair(), {1, 1, 1, 1}, "unchanged");

  const engine::Color green{0, 1, 0, 1};
  hair->ChangeHairColor({green});
  StepSeconds(1);
  EXPECT_GT(Hair().r, 0.05f) << "still on the way";
  StepSeconds(3);
  ExpectColor(Hair(), green, "reached and kept");
  hair->SetHairStyle({.backHairGuid = "none", .foreHairGuid = "sprite-Stripes"});
  EXPECT_FALSE(hair->colorChangeRoutine) << "a style stops the cycle";
}

// A hover blends the hair to the chosen colour; a hover broken off goes on where it stopped, and
// choosing the same colour again does not start over.
TEST_F(CharacterHairTest, AHoverBlendsTheHairAndAnEndedBlendSetsTheTargetAtOnce) {
  const engine::Color red{1, 0, 0, 1};
  hair->SelectHairColor(red);
  hair->HowerEnterDetected();
  StepSeconds(0.5);
  hair->HowerExitDetected();
  const float stopped = hair->lerpTime;
  EXPECT_GT(stopped, 0.1f);
  EXPECT_LT(stopped, 0.9f);
  hair->SelectHairColor(red);
  EXPECT_FLOAT_EQ(hair->lerpTime, stopped) << "the same colour keeps the blend's place";
  hair->HowerEnterDetected();
  StepSeconds(2);
  ExpectColor(Hair(), red, "target");
  hair->HowerExitDetected();
  kid->skinData.hairHandler.SetHairColor({0, 0, 1, 1});
  hair->HowerEnterDetected();
  Step();
  ExpectColor(Hair(), red, "a finished blend sets the target at once");
  hair->SelectHairColor({0, 1, 0, 1});
  EXPECT_FLOAT_EQ(hair->lerpTime, 0) << "a new colour starts over";
}

// Tattoos come in bright random colours on the face: added, changed, cleared.
TEST_F(CharacterTest, FaceTattoosAreAddedChangedAndCleared) {
  engine::SceneObject* face = world().CreateObject("Face");
  auto* tattoos = face->AddComponent<FaceTattooHandler>();
  tattoos->tattooRenderer = world().CreateObject("Fixed", face)->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  tattoos->ModifyLastTatto(stripes);
  ASSERT_EQ(tattoos->tattooRenderers.size(), 1u) << "changing the last of none adds one";
  tattoos->AddNewTattoo(stripes);
  ASSERT_EQ(tattoos->tattooRenderers.size(), 2u);
  for (auto& r : tattoos->tattooRenderers) {
    EXPECT_EQ(r->Owner().Name(), "Tattoo");
    EXPECT_EQ(r->SortingOrder(), 5);
    EXPECT_EQ(r->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
    const engine::Color c = r->GetColor();
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    EXPECT_GE(high, 0.6f - 1e-4f);
    EXPECT_GE((high - low) / high, 0.4f - 1e-4f);
    EXPECT_EQ(c.a, 1);
  }
  tattoos->ApplyTattoo(stripes);
  EXPECT_EQ(tattoos->tattooRenderer->GetSprite(), stripes);
  tattoos->ClearAllTattoo();
  EXPECT_TRUE(tattoos->tattooRenderers.empty());
  EXPECT_EQ(tattoos->tattooRenderer->GetSprite(), nullptr);
  Step();
  EXPECT_EQ(face->Children().size(), 1u) << "only the fixed tattoo is left";
}

}  // namespace
}  // namespace character_test
