#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/BodyWear.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/core/storage/StorageManager.h"

namespace character_test {
namespace {

using Core::Entities::Character_2::Wearable::BodyWear;

// Customised clothes live in a file of their own ("BodyWear/" + a GUID, the clothes' record with
// "PrefabGuid" naming their template); the kid's record names that file.
class BodyWearFileTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    loader->Owner().AddComponent<CustomAssetManager>();
  }
  // A kid wearing the demo shirt with its body part changed to the stripes, saved.
  nlohmann::json DressedInStripes(std::string& fileName) {
    CharacterBehaviour* kid = SpawnKid();
    EXPECT_TRUE(kid->OnHandleInteractee(Spawn<Core::Entities::IOSimple>("demo-shirt", {3, -3.5f, -2})));
    BodyWear* shirt = kid->wearablesData.bodyWearHandler.Current();
    EXPECT_NE(shirt, nullptr);
    if (!shirt) return {};
    shirt->UpdateSprite("shirt", "sprite-Stripes");
    kid->GetCustomizableNode();  // a new file for the clothes
    fileName = shirt->CustomizedGuid();
    return kid->ToJSON(nullptr);
  }
};

TEST_F(BodyWearFileTest, CustomisedClothesAreSavedInTheirOwnFileAndWornAgainFromIt) {
  std::string fileName;
  const nlohmann::json record = DressedInStripes(fileName);
  ASSERT_EQ(fileName.rfind("BodyWear/", 0), 0u) << fileName;
  EXPECT_EQ(record["wearables"]["bodyWear"], nlohmann::json({{"guid", fileName}}));
  const nlohmann::json file = nlohmann::json::parse(StorageManager::ReadNow(fileName, "null"));
  EXPECT_EQ(file["PrefabGuid"], "demo-shirt");
  EXPECT_EQ(file["shirt"], "sprite-Stripes");

  CharacterBehaviour* again = RestoreKid(record);
  BodyWear* worn = again->wearablesData.bodyWearHandler.Current();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->TemplateGuid(), "demo-shirt");
  EXPECT_EQ(worn->CustomizedGuid(), fileName);
  EXPECT_EQ(worn->Parent(), again);
  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  ASSERT_NE(stripes, nullptr);
  EXPECT_EQ(worn->shirt.Get(), stripes);
  EXPECT_EQ(again->wearablesData.bodyWearHandler.shirt->GetSprite(), stripes) << "the kid shows the made shirt";
  EXPECT_NE(loader->LoadAssetByGUID<BodyWear>("demo-shirt")->shirt.Get(), stripes) << "the template is untouched";
  EXPECT_EQ(nlohmann::json(again->ToJSON(nullptr))["wearables"]["bodyWear"], record["wearables"]["bodyWear"])
      << "saved again under the same file";
}

// A file that leads to no template is logged; the kid is restored in no-clothes with the rest of
// what it wore, and the file name never leaves the store.
TEST_F(BodyWearFileTest, AFileLeadingNowhereLeavesTheKidInNoClothes) {
  std::string fileName;
  nlohmann::json record = DressedInStripes(fileName);
  ASSERT_FALSE(fileName.empty());
  record["wearables"]["headWear"] = {{"guid", "demo-hat"}};
  const struct {
    const char* name;
    std::string guid;
    std::string text;  // the file's text; empty: no file
  } cases[] = {
      {"no PrefabGuid", fileName, R"({"shirt":"sprite-Stripes"})"},
      {"leads to itself", fileName, R"({"PrefabGuid":")" + fileName + R"(","shirt":"sprite-Stripes"})"},
      {"not JSON", fileName, "{\"PrefabGuid\": "},
      {"no file", "BodyWear/0000-missing", ""},
      {"outside the store", "BodyWear/../../outside", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.text.empty()) {
      ASSERT_TRUE(StorageManager::Write(c.guid, c.text));
    }
    record["wearables"]["bodyWear"] = {{"guid", c.guid}};
    CharacterBehaviour* kid = RestoreKid(record);
    BodyWear* worn = kid->wearablesData.bodyWearHandler.Current();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Owner().Name(), "NoClothes");
    ASSERT_NE(kid->wearablesData.headWearHandler.current.Get(), nullptr);
    EXPECT_EQ(kid->wearablesData.headWearHandler.current->TemplateGuid(), "demo-hat");
    EXPECT_TRUE(LogHas(c.guid + " Not found"));
  }
}

}  // namespace
}  // namespace character_test
