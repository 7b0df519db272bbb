#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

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
  ExpectColor(look.bodyColorHandler.renderers[0]->GetColor(), {0.2f, 0.4f, 0.6f, 1}, "skin");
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
  ExpectColor(odd->skinData.bodyColorHandler.renderers[0]->GetColor(),
              SpawnKid()->skinData.bodyColorHandler.renderers[0]->GetColor(), "the skin keeps its colour");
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
  ASSERT_NE(body.renderers[0].Get(), nullptr);
  engine::SpriteRenderer& head = *body.renderers[0];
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
  for (auto& r : body.renderers)
    if (r) ExpectColor(r->GetColor(), green, "faded");
  kid->ChangeSkinColorToOriginal();
  StepSeconds(6);
  ExpectColor(head.GetColor(), body.defaultColor, "back to the template's colour");
}

}  // namespace
}  // namespace character_test
