/*
 * Checks that what is chosen for a custom character ends up in its saved files, and that the
 * database keeps its record in step with them. A test gets a character from the database under the
 * name kAnn, applies catalogue options to it, saves it and reads the JSON back from the external
 * location. The clothes sit in a second file, which the first one names, so they are read in two
 * steps. Further tests cover taking items off, a save that fails and a reset.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/creators/CharacterAssetManager.h"
#include "support/HubWorld.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using namespace Character::Creator;
using Common::Scripts::CharacterCreator::CharacterAssetManager;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CreatorType;

// Serves both as the character's guid and as its file name under the external location, so
// ReadFile(kAnn) finds what was saved for it.
constexpr const char* kAnn = "CharacterBehaviour/InSceneCreator/TwoLegged/Ann";

// A hub, the custom-file store and a database, with the human catalogue's options at hand.
class CreatorSaveTest : public CreatorTest {
 protected:
  void SetUp() override {
    CreatorTest::SetUp();
    loader->Owner().AddComponent<CustomAssetManager>();
    hub = hub_test::MakeHubObject(world());
    hub->sceneId = "TwoLeggedCC";
    catalogue = loader->LoadAssetFromPath<CharacterAssetManager>("Creators/HumanCatalogue");
    catalogue->Init();
    Step();
  }

  nlohmann::json ReadFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(StorageManager::ExternalLocation()) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or broken file yields a discarded value instead of a throw,
    // and is_object() is then false.
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  bool FileExists(const std::string& name) {
    return std::filesystem::exists(std::filesystem::path(StorageManager::ExternalLocation()) / name);
  }
  // Returns a reference into the catalogue's own list, so the list must not grow while it is held.
  // An unknown id is recorded as a failure and the first option takes its place to let the test go
  // on, which needs a list that is not empty.
  template <class T>
  const T& Option(std::vector<T>& list, const std::string& id) {
    for (const T& option : list)
      if (option.identifier == id) return option;
    ADD_FAILURE() << "no option " << id;
    return list.front();
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  CharacterAssetManager* catalogue = nullptr;
  CharacterDatabase database{nullptr};
};

TEST_F(CreatorSaveTest, EachOptionKindAppliedComesBackFromTheSavedFile) {
  CharacterBehaviour* ann = database.GetEmptyCustomCharacter(kAnn, &hub->Owner(), CreatorType::HUMAN, nullptr);
  ASSERT_NE(ann, nullptr);
  Step();
  const ShirtAsset& shirt = Option(catalogue->maleShirtAssets, "shirt_Green");
  const PantAsset& pant = Option(catalogue->malePantAssets, "pant_Jeans");
  const HairAsset& hair = Option(catalogue->maleHairAssets, "hair_Curly");
  const EyeAsset& eyes = Option(catalogue->eyeAssets, "eyes_sleepy");
  const MouthAsset& mouth = Option(catalogue->mouthAssets, "mouth_Open");
  const NoseAsset& nose = Option(catalogue->noseAssets, "nose_Long");
  const CapeAsset& cape = Option(catalogue->capeAssets, "cape_purple");
  ann->ApplyShirt(shirt);
  ann->ApplyPant(pant);
  ann->ApplyHair(hair);
  ann->ApplyHairColor(Option(catalogue->hairColorAssets, "hair_red"));
  ann->ApplyHeadWear(Option(catalogue->headWearAssets, "hat"));
  ann->ApplyEyeWear(Option(catalogue->eyeWearAssets, "glasses"));
  ann->ApplyShoes(Option(catalogue->shoesAssets, "shoes_sneakers"));
  ann->ApplySkinColor(Option(catalogue->skinColorAssets, "skin_tan"));
  ann->ApplyEyes(eyes);
  ann->ApplyMouth(mouth);
  ann->ApplyNose(nose);
  ann->ApplyCape(cape);
  Step();
  ASSERT_TRUE(database.SaveCustomCharacter(ann));

  nlohmann::json saved = ReadFile(kAnn);
  // Indexing a discarded value by key would throw, so the test stops here if nothing readable was
  // written.
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["PrefabGuid"], "creators-human-base");
  EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "demo-hat");
  EXPECT_EQ(saved["wearables"]["eyeWear"]["guid"], "demo-glasses");
  EXPECT_EQ(saved["wearables"]["footWear"]["guid"], "demo-shoes");
  const std::string skin = saved["skin"].dump();
  // The guids are searched for in the text of the whole skin entry, so the check does not depend
  // on the key each one is kept under.
  for (const std::string& guid : {hair.foreHairGuid, hair.backHairGuid, eyes.eyeLidGuid, mouth.mouthGuid, nose.noseGuid})
    EXPECT_NE(skin.find(guid), std::string::npos) << guid;
  EXPECT_EQ(saved["skin"]["hairHandler"]["foreHairColor"], "C0392BFF");
  // The clothes are a file of their own, named by the character's body-wear entry.
  const std::string clothesName = saved["wearables"]["bodyWear"]["guid"];
  // A search with rfind from position 0 can match at the start alone, which makes this a prefix
  // test.
  ASSERT_EQ(clothesName.rfind("BodyWear/", 0), 0u);
  nlohmann::json clothes = ReadFile(clothesName);
  // One shirt fills three entries, its own and both arms, and one pair of trousers fills three
  // more, with its mesh under "drape".
  EXPECT_EQ(clothes["shirt"], shirt.shirtGuid);
  EXPECT_EQ(clothes["Right_Arm"], shirt.rightHandGuid);
  EXPECT_EQ(clothes["Left_Arm"], shirt.leftHandGuid);
  EXPECT_EQ(clothes["RightLeg"], pant.rightLegGuid);
  EXPECT_EQ(clothes["LeftLeg"], pant.leftLegGuid);
  EXPECT_EQ(clothes["drape"], pant.pantMeshGuid);
  EXPECT_EQ(clothes["cape"], cape.capeMeshGuid);
  // The record names the saved character.
  EXPECT_TRUE(database.characterStatesData.contains(kAnn));
  // The name has to be in this list as well as in the states, which are two separate containers.
  EXPECT_NE(std::find(database.allCustomCharacters.begin(), database.allCustomCharacters.end(), kAnn),
            database.allCustomCharacters.end());

  // Applying the shirt is reported once, with the guid first and the identifier second. The sizes
  // are asserted because the lines after them index into the results.
  auto events = world().System<engine::AnalyticsService>().EventsNamed("ApplyShirt");
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0]->params.size(), 2u);
  EXPECT_EQ(std::get<std::string>(events[0]->params[0].value), shirt.shirtGuid);
  EXPECT_EQ(std::get<std::string>(events[0]->params[1].value), "shirt_Green");
  EXPECT_TRUE(world().System<engine::AnalyticsService>().EventsNamed("ApplySkinColor").empty());
}

TEST_F(CreatorSaveTest, TheEmptyOptionTakesAWornItemOffAndASecondChoiceReplacesTheFirst) {
  CharacterBehaviour* ann = database.GetEmptyCustomCharacter(kAnn, &hub->Owner(), CreatorType::HUMAN, nullptr);
  ASSERT_NE(ann, nullptr);
  Step();
  ann->ApplyHeadWear(Option(catalogue->headWearAssets, "hat"));
  // This pointer is read again after the crown has replaced the hat, which works because the first
  // item's object stays in the world.
  auto* firstHat = ann->wearablesData.headWearHandler.current.Get();
  ASSERT_NE(firstHat, nullptr);
  ann->ApplyHeadWear(Option(catalogue->headWearAssets, "crown"));
  EXPECT_EQ(ann->wearablesData.headWearHandler.current->TemplateGuid(), "creators-crown");
  EXPECT_FALSE(firstHat->Owner().ActiveSelf());  // left switched off, not dropped
  ann->ApplyHeadWear(Option(catalogue->headWearAssets, "hat_none"));
  ann->ApplyCape(Option(catalogue->capeAssets, "cape_purple"));
  ann->ApplyCape(Option(catalogue->capeAssets, "cape_none"));
  ASSERT_TRUE(database.SaveCustomCharacter(ann));
  nlohmann::json saved = ReadFile(kAnn);
  // An emptied slot is written out as the word "none", so the entry is still there to read.
  EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "none");
  EXPECT_EQ(ReadFile(saved["wearables"]["bodyWear"]["guid"])["cape"], "none");
}

// The character's file is written before its record, and a name from a record never leaves the store.
TEST_F(CreatorSaveTest, ACharacterWhoseFileCannotBeWrittenKeepsItsOldRecord) {
  CharacterBehaviour* ann = database.GetEmptyCustomCharacter(kAnn, &hub->Owner(), CreatorType::HUMAN, nullptr);
  ASSERT_NE(ann, nullptr);
  // With the states emptied first, an entry found after the save could only come from that save.
  database.characterStatesData.clear();
  // The first ".." cancels CharacterBehaviour and the second climbs above the store, so the name
  // comes down to "../outside", the path looked for below.
  ann->customizedGuid = "CharacterBehaviour/../../outside";
  EXPECT_FALSE(database.SaveCustomCharacter(ann));
  EXPECT_FALSE(database.characterStatesData.contains("CharacterBehaviour/../../outside"));
  EXPECT_FALSE(FileExists("../outside"));
  EXPECT_TRUE(LogHas("could not be written; its record is kept as it was"));
}

TEST_F(CreatorSaveTest, ResettingGivesAFreshCharacterUnderTheSameName) {
  CharacterBehaviour* ann = database.GetEmptyCustomCharacter(kAnn, &hub->Owner(), CreatorType::HUMAN, nullptr);
  ASSERT_NE(ann, nullptr);
  Step();
  ann->ApplyHeadWear(Option(catalogue->headWearAssets, "hat"));
  ASSERT_TRUE(database.SaveCustomCharacter(ann));
  // This reference turns false once the character is gone, which a plain pointer cannot show; ann
  // itself must not be used after the reset.
  engine::Ref<CharacterBehaviour> old = ann;
  CharacterBehaviour* fresh = database.ResetCustomCharacter(ann, {1, 2, 0}, {0.5f, 0.5f, 1}, CreatorType::HUMAN);
  ASSERT_NE(fresh, nullptr);
  Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(fresh->customizedGuid, kAnn);
  EXPECT_EQ(fresh->transform().LocalPosition(), (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(database.FetchCharacterFromCache(kAnn), fresh);
  nlohmann::json saved = ReadFile(kAnn);
  // The test does not save again after the reset, so a file without the hat shows that the reset
  // rewrote it.
  EXPECT_NE(saved["wearables"]["headWear"]["guid"], "demo-hat");
  // With no character to reset, the answer is null and no fresh one is made.
  EXPECT_EQ(database.ResetCustomCharacter(nullptr, {}, {1, 1, 1}, CreatorType::HUMAN), nullptr);
}

}  // namespace
}  // namespace creator_test
