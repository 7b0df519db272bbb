/*
 * Drives in-scene character creators through a small play scene and checks what presses do to the
 * stand character, the colour swatch and the save folder. SetUp builds the hub, palette and stand
 * character, and MakeCreator then wires a creator panel to them. A typical test selects a tab,
 * clicks an option found by its id, and reads the result from the character or from disk. Saving
 * is delayed, so a test must step the world after the green button before it looks for files. The
 * category table test uses bare creators without a panel.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ServiceSlot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/CharacterPaletteData.h"
#include "game/palette/creators/FairyCharacterCreator.h"
#include "game/palette/creators/MonsterAssetManager.h"
#include "game/palette/creators/MonsterCharacterCreator.h"
#include "game/palette/creators/PetTwoLeggedCharacterCreator.h"
#include "support/HubWorld.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using namespace Character::Creator;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;

// Opens the protected category table of a creator for the table test.
template <class T>
struct Opened : T {
  using T::Categories;
};

// A play scene with a palette and its database, a stand character, and a creator panel of kind T
// dressing it with the monster catalogue: tabs "Shirt", "HeadWear", "MaleHair" and "Tattoo", a
// colour panel with one swatch and the slider, and a spawn point.
class InSceneCreatorTest : public CreatorTest {
 protected:
  void SetUp() override {
    CreatorTest::SetUp();
    loader->Owner().AddComponent<CustomAssetManager>();
    hub = hub_test::MakeHubObject(world());
    hub->sceneId = "Home_CreatorCorner";
    palette = world().CreateObject("Palette", &hub->Owner())->AddComponent<CharacterPalette>();
    palette->database = std::make_unique<CharacterDatabase>(palette);
    // One data entry is added by hand, because the saving test looks for the new GUID in data[0].
    palette->database->data.push_back(std::make_unique<Core::Systems::Palette::CharacterPaletteData>());
    palette->CurrentGameSystem = &hub->gameplay;
    engine::ServiceSlot<CharacterPalette>::Set(palette);
    auto* kid = loader->LoadAssetByGUID<CharacterBehaviour>("demo-kid");
    // A fatal failure here ends SetUp and GoogleTest then skips the test body, so nothing goes on
    // to use a null character.
    ASSERT_NE(kid, nullptr);
    stand = world().Instantiate(kid->Owner(), &hub->Owner())->GetComponent<CharacterBehaviour>();
    stand->SetISystem(hub);
    Step();
  }

  // Fills in the references while the panel's object is inactive and activates it last, so the
  // creator does not start half wired. A second call in one test appends four more tabs, but Tab
  // and firstCategory still resolve to those of the first call, while swatch and spawn point at
  // the newest objects.
  template <class T>
  T* MakeCreator() {
    engine::SceneObject* ui = world().CreateObject("Creator", &hub->Owner());
    ui->SetActive(false);
    auto* creator = ui->AddComponent<T>();
    creator->characterAssetManager = loader->LoadAssetFromPath<Common::Scripts::CharacterCreator::MonsterAssetManager>(
        "Creators/MonsterCatalogue");
    creator->character = stand;
    creator->creatorType = Core::Systems::Palette::CreatorType::MONSTER;
    creator->itemSelectionSprite = Sprite("SelectionFrame");
    creator->itemContent = world().CreateObject("Items", ui);
    for (const char* name : {"Shirt", "HeadWear", "MaleHair", "Tattoo"}) {
      engine::SceneObject* tab = world().CreateObject(name, ui);
      tab->AddComponent<engine::Image>();
      tabs.push_back(tab);
    }
    creator->firstCategory = tabs[0];
    engine::SceneObject* colours = world().CreateObject("Colours", ui);
    creator->colorPanel = colours->AddComponent<engine::RectTransform>();
    swatch = world().CreateObject("Swatch", colours);
    // Red at half saturation: the largest channel is 1 and the smallest 0.5, so the saturation is
    // (1 - 0.5) / 1 = 0.5, the value the slider test expects after a click.
    swatch->AddComponent<engine::Image>()->color = {1, 0.5f, 0.5f, 1};
    swatch->AddComponent<engine::Button>();
    creator->slider = world().CreateObject("Saturation", ui)->AddComponent<engine::Slider>();
    spawn = world().CreateObject("SpawnPoint", &hub->Owner());
    spawn->transform().SetPosition({3, -2, 0});
    creator->spawnPoint = spawn;
    ui->SetActive(true);
    Step();  // the panel starts
    return creator;
  }

  engine::SceneObject* Tab(const std::string& name) {
    for (engine::SceneObject* tab : tabs)
      if (tab->Name() == name) return tab;
    return nullptr;
  }
  engine::Button* Option(InSceneCharacterCreator* creator, const std::string& id) {
    engine::SceneObject* button = creator->itemContent->FindChild(id);
    return button ? button->GetComponent<engine::Button>() : nullptr;
  }
  // A folder that does not exist yet counts as no files. Directory iteration has no set order, so
  // index 0 is only meaningful while there is a single file.
  std::vector<std::string> SavedFiles() {
    std::vector<std::string> names;
    const auto folder = std::filesystem::path(StorageManager::ExternalLocation()) / CharacterDatabase::CUSTOM_CHARACTERS_FOLDER;
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  }
  // Parsing with exceptions turned off gives a discarded value for a missing file or malformed
  // text, so check is_object() before reading keys.
  nlohmann::json ReadSaved(const std::string& name) {
    std::ifstream in(std::filesystem::path(StorageManager::ExternalLocation()) /
                         CharacterDatabase::CUSTOM_CHARACTERS_FOLDER / name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
  // Presses save and lets the delay run out, so files and the placed character can be checked on
  // return. With the spawn point occupied nothing is written, and the helper returns just the
  // same.
  void Save(InSceneCharacterCreator* creator) {
    creator->GreenButtonClicked();
    Step(30);  // the save waits 0.25 s
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  CharacterPalette* palette = nullptr;
  CharacterBehaviour* stand = nullptr;
  std::vector<engine::SceneObject*> tabs;
  engine::SceneObject* swatch = nullptr;
  engine::SceneObject* spawn = nullptr;
};

TEST_F(InSceneCreatorTest, EachCreatorOffersExactlyTheCategoriesOfItsTable) {
  const struct {
    const char* category;
    bool inScene, fairy, monster, pet;
  } cases[] = {
      {"Shirt", true, false, true, true},      {"MaleShirt", false, true, false, false},
      {"FemaleHair", true, true, false, false}, {"Tattoo", true, false, false, false},
      {"Skin", true, true, false, false},       {"Wings", false, true, false, false},
      {"Face", false, true, true, true},        {"Horn", false, true, true, true},
      {"Tail", true, false, true, true},        {"LeftHand", false, false, false, true},
      {"RightLeg", false, false, false, true},  {"EyeWear", false, false, false, false},  // "Eyewear" here
      {"Cape", false, false, false, false},
  };
  Opened<InSceneCharacterCreator> inScene;
  Opened<FairyCharacterCreator> fairy;
  Opened<MonsterCharacterCreator> monster;
  Opened<PetTwoLeggedCharacterCreator> pet;
  for (const auto& c : cases) {
    EXPECT_EQ(inScene.CanApply(c.category), c.inScene) << c.category;
    EXPECT_EQ(fairy.CanApply(c.category), c.fairy) << c.category;
    EXPECT_EQ(monster.CanApply(c.category), c.monster) << c.category;
    EXPECT_EQ(pet.CanApply(c.category), c.pet) << c.category;
  }
  // The rows above only sample the tables; the sizes catch an entry added or lost that no row
  // mentions.
  EXPECT_EQ(inScene.Categories().size(), 21u);
  EXPECT_EQ(fairy.Categories().size(), 24u);
  EXPECT_EQ(monster.Categories().size(), 23u);
  EXPECT_EQ(pet.Categories().size(), 27u);
}

TEST_F(InSceneCreatorTest, ACategoryNamesTheStateItsChoicesPlay) {
  const struct {
    const char* category;
    const char* inScene;
    const char* fairy;
  } cases[] = {{"MaleHair", "Looking Hair", "Looking Hair"},
               {"Beard", "Looking Beard", "Looking Beard"},
               {"Tattoo", "Looking Beard", ""},
               {"Wings", "", "Looking Shirt"},
               {"Drape", "", "Looking Shirt"},
               {"Shoes", "", "Looking Shoes"}};
  auto* inScene = MakeCreator<InSceneCharacterCreator>();
  auto* fairy = MakeCreator<FairyCharacterCreator>();
  for (const auto& c : cases) {
    // Cleared for each row, since an empty expectation means the category sets no state. Otherwise
    // "Looking Beard" from the Tattoo row would still be there when the in-scene creator is asked
    // for Wings.
    inScene->wearAnimation.clear();
    fairy->wearAnimation.clear();
    inScene->GetSelectedItemsList(c.category);
    fairy->GetSelectedItemsList(c.category);
    EXPECT_EQ(inScene->wearAnimation, c.inScene) << c.category;
    EXPECT_EQ(fairy->wearAnimation, c.fairy) << c.category;
  }
}

TEST_F(InSceneCreatorTest, APressedOptionDressesTheStandCharacterAndIsMarked) {
  auto* creator = MakeCreator<MonsterCharacterCreator>();
  ASSERT_NE(Option(creator, "shirt_Red"), nullptr);  // the first category's options are shown at start
  creator->OnCategorySelected(Tab("HeadWear"));
  Step();
  engine::Button* hat = Option(creator, "hat");
  engine::Button* crown = Option(creator, "crown");
  ASSERT_NE(hat, nullptr);
  ASSERT_NE(crown, nullptr);
  // Taken before the click, because marking puts the selection frame in place of the button's own
  // sprite. Choosing the crown must later give the hat this sprite back.
  engine::Sprite* plain = hat->GetComponent<engine::Image>()->sprite.Get();
  ASSERT_TRUE(hat->Click());
  ASSERT_NE(stand->wearablesData.headWearHandler.current.Get(), nullptr);
  EXPECT_EQ(stand->wearablesData.headWearHandler.current->TemplateGuid(), "demo-hat");
  EXPECT_EQ(hat->GetComponent<engine::Image>()->sprite.Get(), creator->itemSelectionSprite.Get());
  crown->Click();
  EXPECT_EQ(stand->wearablesData.headWearHandler.current->TemplateGuid(), "creators-crown");
  EXPECT_EQ(hat->GetComponent<engine::Image>()->sprite.Get(), plain);
  EXPECT_TRUE(LogHas("In-scene creator: crown chosen"));
}

// The panel starts on Shirt, whose options fill the container, so a child count of 0 also shows
// that the old options were cleared. The tab is still remembered as the last one selected.
TEST_F(InSceneCreatorTest, ACategoryOutsideTheTableShowsNoOptions) {
  auto* creator = MakeCreator<MonsterCharacterCreator>();
  creator->OnCategorySelected(Tab("Tattoo"));
  Step();
  EXPECT_EQ(creator->itemContent->ChildCount(), 0);
  EXPECT_EQ(creator->lastSelectedCategoryObject.Get(), Tab("Tattoo"));
  EXPECT_TRUE(LogHas("Tattoo is not a category of this creator"));
}

TEST_F(InSceneCreatorTest, SavingMakesANewCustomCharacterWhoseFileComesFirst) {
  auto* creator = MakeCreator<MonsterCharacterCreator>();
  creator->OnCategorySelected(Tab("HeadWear"));
  Step();
  Option(creator, "hat")->Click();
  Save(creator);

  std::vector<std::string> files = SavedFiles();
  ASSERT_EQ(files.size(), 1u);
  // A custom character's GUID is its folder and file name joined by a slash, which lets the test
  // match the file on disk with the character and the palette entry.
  const std::string guid = std::string(CharacterDatabase::CUSTOM_CHARACTERS_FOLDER) + "/" + files[0];
  nlohmann::json saved = ReadSaved(files[0]);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "demo-hat");
  EXPECT_TRUE(saved.contains("skin"));
  EXPECT_EQ(saved["PrefabGuid"], "creators-pet-human-base");

  CharacterBehaviour* made = creator->CharacterOnSpawnPoint();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->customizedGuid, guid);
  // The character is placed 1.5 above the spawn point and 1 lower in z: (3, -2, 0) becomes (3,
  // -0.5, -1).
  EXPECT_EQ(made->transform().Position(), (engine::Vec3{3, -0.5f, -1}));
  EXPECT_EQ(made->wearablesData.headWearHandler.current->TemplateGuid(), "demo-hat");
  bool placed = false;
  for (const auto& ref : hub->gameplay.paletteObjects) placed |= ref.Get() == made;
  EXPECT_TRUE(placed);
  const auto& island = *palette->database->data[0]->customGUIDs;
  EXPECT_NE(std::find(island.begin(), island.end(), guid), island.end());

  // While it stands on the spawn point the save button does nothing; once taken away it saves again.
  Save(creator);
  EXPECT_EQ(SavedFiles().size(), 1u);
  EXPECT_TRUE(LogHas("still stands on the spawn point"));
  // Detaching the character is enough to free the spawn point; it does not have to be destroyed.
  made->SetParent(nullptr);
  Save(creator);
  EXPECT_EQ(SavedFiles().size(), 2u);
}

// Both presses come before the first save's delay has passed, with no step between them, so the
// second must be dropped rather than start a save of its own.
TEST_F(InSceneCreatorTest, TwoQuickPressesSaveOneCharacter) {
  auto* creator = MakeCreator<InSceneCharacterCreator>();
  creator->GreenButtonClicked();
  creator->GreenButtonClicked();
  Step(30);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(InSceneCreatorTest, TheSliderSetsTheSwatchSaturationAndTintsTheShownPart) {
  auto* creator = MakeCreator<PetTwoLeggedCharacterCreator>();
  creator->OnCategorySelected(Tab("MaleHair"));
  EXPECT_TRUE(creator->colorPanel->Owner().ActiveSelf());
  // The click has to come first: it picks the swatch and moves the slider to that colour's
  // saturation.
  ASSERT_TRUE(swatch->GetComponent<engine::Button>()->Click());
  EXPECT_NEAR(creator->slider->Value(), 0.5f, 1e-5);
  creator->slider->SetValue(1);
  // Full saturation keeps hue and brightness, so (1, 0.5, 0.5) becomes (1, 0, 0), and the stand
  // character's hair must take the same colour.
  const engine::Color red = swatch->GetComponent<engine::Image>()->color;
  EXPECT_NEAR(red.r, 1, 1e-5);
  EXPECT_NEAR(red.g, 0, 1e-5);
  EXPECT_NEAR(red.b, 0, 1e-5);
  const engine::Color hair = stand->skinData.hairHandler.GetHairColor();
  EXPECT_NEAR(hair.r, 1, 1e-5);
  EXPECT_NEAR(hair.g, 0, 1e-5);

  // A category without a coloured part hides the panel, and the slider then tints nothing.
  creator->OnCategorySelected(Tab("Shirt"));
  EXPECT_FALSE(creator->colorPanel->Owner().ActiveSelf());
  // If the slider still tinted the hair, saturation 0.2 would give green 1 * (1 - 0.2) = 0.8
  // instead of the 0 left from before.
  creator->slider->SetValue(0.2f);
  EXPECT_NEAR(stand->skinData.hairHandler.GetHairColor().g, 0, 1e-5);
}

}  // namespace
}  // namespace creator_test
