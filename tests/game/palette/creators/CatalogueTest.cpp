/*
 * Tests the catalogues that offer wearable options in the human, monster and pet creators. Init
 * prepares the options, InitiateWearableList turns one category into the current page,
 * InstantiateCategoryObjects makes its buttons, and GetWearableAsset leads from a button back to
 * its option. The calls need that order, because each step reads what the one before left in the
 * catalogue. Some tests fill a catalogue by hand to control the counts, others load the demo
 * catalogues through the fixture's loader.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/palette/creators/CharacterAssetManager.h"
#include "game/palette/creators/MonsterAssetManager.h"
#include "game/palette/creators/PetTwoLeggedAssetManager.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using namespace Character::Creator;
using Common::Scripts::CharacterCreator::CharacterAssetManager;
using Common::Scripts::CharacterCreator::MonsterAssetManager;
using Common::Scripts::CharacterCreator::PetTwoLeggedAssetManager;

// The sprite GUID has to name an asset that exists, since options with unknown assets are dropped
// from the page. The tests tell options apart by identifier alone.
NoseAsset Nose(const std::string& id) {
  NoseAsset nose;
  nose.identifier = id;
  nose.noseGuid = "creators-sprite-NoseRound";
  return nose;
}
HairAsset Hair(const std::string& id) {
  HairAsset hair;
  hair.identifier = id;
  hair.foreHairGuid = "creators-sprite-HairSpikyFore";
  return hair;
}
// Keeps page order, so comparing the result also checks the sorting of own and pack options.
std::vector<std::string> Ids(const WearableList& page) {
  std::vector<std::string> ids;
  for (const WearableAsset* option : page.wearableAssets) ids.push_back(option->identifier);
  return ids;
}

class CatalogueTest : public CreatorTest {
 protected:
  CharacterAssetManager& Human() { return *loader->LoadAssetFromPath<CharacterAssetManager>("Creators/HumanCatalogue"); }
  // A page of the key, its buttons made under the panel.
  const WearableList& Page(CharacterAssetManager& catalogue, const std::string& key) {
    catalogue.InitiateWearableList(key);
    catalogue.InstantiateCategoryObjects(key, panel);
    return catalogue.wearableLists.at(key);
  }
};

TEST_F(CatalogueTest, PagesHoldAtMostNineOptionsAndClampTheirStart) {
  CharacterAssetManager catalogue;
  for (int i = 0; i < 20; ++i) catalogue.noseAssets.push_back(Nose("nose" + std::to_string(i)));
  catalogue.Init();
  struct Case {
    int start;
    int firstShown;  // -1: an empty page
    size_t size;
    int clampedStart;
  };
  // With 20 options, start 18 shows the last two, nose18 and nose19. Start 27 is past the end and
  // is clamped to 20, which leaves an empty page, while -9 is clamped to 0.
  for (const Case& c : {Case{0, 0, 9, 0}, Case{9, 9, 9, 9}, Case{18, 18, 2, 18}, Case{27, -1, 0, 20}, Case{-9, 0, 9, 0}}) {
    SCOPED_TRACE(c.start);
    catalogue.startIndex = c.start;
    catalogue.InitiateWearableList("Nose");
    const WearableList& page = catalogue.wearableLists.at("Nose");
    EXPECT_EQ(page.wearableAssets.size(), c.size);
    EXPECT_EQ(catalogue.startIndex, c.clampedStart);
    // The total counts the whole category, not the options on the page.
    EXPECT_EQ(catalogue.totalAssets, 20);
    if (c.firstShown >= 0) {
      EXPECT_EQ(page.wearableAssets.front()->identifier, "nose" + std::to_string(c.firstShown));
    }
  }
}

TEST_F(CatalogueTest, PacksMergeTheNewPackFirstAndNeverTwice) {
  CharacterAssetManager catalogue;
  catalogue.maleHairAssets = {Hair("own")};
  WearableAssetPack older, newer;
  older.productName = 1;
  older.maleHairAssets = {Hair("old1")};
  newer.productName = 2;
  newer.maleHairAssets = {Hair("new1"), Hair("new2"), Hair("new3")};
  // Five options with none of the catalogue's own: merging twice would make ten, and the page
  // would show nine instead of five.
  for (int i = 0; i < 5; ++i) newer.femaleHairAssets.push_back(Hair("f" + std::to_string(i)));
  // The older pack is listed first on purpose, so plain list order would put "old1" before "new1".
  // Only newPack, matched against productName, brings the newer pack forward.
  catalogue.wearablePacks = {older, newer};
  catalogue.newPack = 2;
  catalogue.Init();
  catalogue.Init();  // every creator start runs it again
  catalogue.InitiateWearableList("MaleHair");
  EXPECT_EQ(Ids(catalogue.wearableLists.at("MaleHair")), (std::vector<std::string>{"own", "new1", "new2", "new3", "old1"}));
  catalogue.InitiateWearableList("FemaleHair");
  EXPECT_EQ(catalogue.wearableLists.at("FemaleHair").wearableAssets.size(), 5u);
}

TEST_F(CatalogueTest, OptionsNamingUnknownAssetsAreLeftOutAndLogged) {
  CharacterAssetManager catalogue;
  NoseAsset bad = Nose("broken");
  bad.noseGuid = "no-such-sprite";
  catalogue.noseAssets = {Nose("a"), bad, Nose("b")};
  NoseAsset none = Nose("no nose");
  // The word "none" is a valid choice without a sprite, unlike a GUID that cannot be found, so
  // this option stays on the page.
  none.noseGuid = "none";
  catalogue.noseAssets.push_back(none);
  catalogue.Init();
  catalogue.InitiateWearableList("Nose");
  EXPECT_EQ(Ids(catalogue.wearableLists.at("Nose")), (std::vector<std::string>{"a", "b", "no nose"}));
  EXPECT_TRUE(LogHas("Nose: option 'broken' names the unknown asset 'no-such-sprite'; left out"));
}

TEST_F(CatalogueTest, APageIsTheOnlyEntryAndKeepsButtonsPairedWithItsOptions) {
  CharacterAssetManager& catalogue = Human();
  catalogue.Init();
  const WearableList& hats = Page(catalogue, "HeadWear");
  // Buttons and options are paired by index, so the two lists must have the same length.
  ASSERT_EQ(hats.wearables->size(), hats.wearableAssets.size());
  ButtonListRef hatButtons = catalogue.GetWearableCategorySceneObjects("HeadWear");
  EXPECT_EQ(hatButtons.get(), hats.wearables.get());
  for (size_t i = 0; i < hatButtons->size(); ++i)
    EXPECT_EQ(catalogue.GetWearableAsset<HeadWearAsset>((*hatButtons)[i].Get(), *hatButtons), hats.wearableAssets[i]);
  // A list of the same buttons that is not the page's own list finds nothing.
  ButtonList copy = *hatButtons;
  // The lookup goes by the identity of the list, not by its contents: the copy holds the same
  // buttons and still finds nothing.
  EXPECT_EQ(catalogue.GetWearableAsset<HeadWearAsset>(copy[1].Get(), copy), nullptr);
  // Asking for another kind finds nothing, with a line in the log.
  EXPECT_EQ(catalogue.GetWearableAsset<HairAsset>((*hatButtons)[1].Get(), *hatButtons), nullptr);
  EXPECT_TRUE(LogHas("is not of the kind its category applies"));

  // Replaces the hat page, so hats must not be read from here on. hatButtons keeps its own hold on
  // the old list and can still be passed in.
  Page(catalogue, "Nose");
  EXPECT_EQ(catalogue.wearableLists.size(), 1u);
  EXPECT_TRUE(catalogue.wearableLists.count("Nose"));
  EXPECT_EQ(catalogue.GetWearableAsset<HeadWearAsset>((*hatButtons)[1].Get(), *hatButtons), nullptr);
}

TEST_F(CatalogueTest, UnknownKeysBuildNothingAndEmptyCategoriesStillRaiseTheEvent) {
  CharacterAssetManager& catalogue = Human();
  catalogue.Init();
  std::vector<std::string> raised;
  catalogue.OnItemsCategoryInstantiated.Add([&raised](std::string key) { raised.push_back(key); });
  // An unknown key must leave no page, no event and no null list, so callers can loop over the
  // returned buttons without a check.
  catalogue.InitiateWearableList("Wings");
  catalogue.InstantiateCategoryObjects("Wings", panel);
  EXPECT_TRUE(catalogue.wearableLists.empty());
  EXPECT_TRUE(LogHas("Wings: Part Not Present"));
  EXPECT_TRUE(catalogue.GetWearableCategorySceneObjects("Wings")->empty());
  Page(catalogue, "Tattoo");  // the demo ships no tattoos
  // "Wings" is absent here because its call raised nothing, whereas the empty "Tattoo" category
  // still did.
  EXPECT_EQ(raised, (std::vector<std::string>{"Tattoo"}));
  EXPECT_EQ(panel->ChildCount(), 0);
  // The listener captures the local vector by reference, while the catalogue comes from the
  // loader. It has to go before the vector does.
  catalogue.OnItemsCategoryInstantiated.RemoveAll();
}

// The creator scene looks up the buttons of 35 keys: the page keys less seven female ones, and
// eyes and capes have pages of their own.
TEST_F(CatalogueTest, HumanCategoryKeysAndTheirButtonLookups) {
  CharacterAssetManager& catalogue = Human();
  catalogue.Init();
  const std::vector<std::string> unlisted = {"FemaleTShirt", "FemaleSweatShirt", "FemaleSleevelessShirt", "FemaleCropTop",
                                             "FemaleFormal", "FemaleShorts", "FemaleCargoShorts"};
  const std::vector<std::string> keys = catalogue.CategoryKeys();
  ASSERT_EQ(keys.size(), 42u);
  int listed = 0;
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    catalogue.InitiateWearableList(key);
    ASSERT_TRUE(catalogue.wearableLists.count(key));
    const bool isUnlisted = std::find(unlisted.begin(), unlisted.end(), key) != unlisted.end();
    ButtonListRef buttons = catalogue.GetWearableCategorySceneObjects(key);
    // For the seven unlisted keys the page exists, but the lookup returns a list other than the
    // page's own. Comparing pointers shows this even where both lists are empty.
    EXPECT_EQ(buttons.get() == catalogue.wearableLists.at(key).wearables.get(), !isUnlisted);
    listed += isUnlisted ? 0 : 1;
  }
  EXPECT_EQ(listed, 35);
  for (const char* key : {"Eyes", "Cape"}) {
    catalogue.InitiateWearableList(key);
    EXPECT_EQ(catalogue.wearableLists.at(key).wearableAssets.size(), 2u) << key;
  }
  catalogue.InitiateWearableList("Eyewear");  // the monster's spelling
  // The "Cape" page was current until now, so the empty map shows that an unknown key also drops
  // the previous page.
  EXPECT_TRUE(catalogue.wearableLists.empty());
}

TEST_F(CatalogueTest, MonsterAndPetCataloguesKnowTheirOwnKeysAndOnlyThePetMergesPacks) {
  auto* monster = loader->LoadAssetFromPath<MonsterAssetManager>("Creators/MonsterCatalogue");
  auto* pet = loader->LoadAssetFromPath<PetTwoLeggedAssetManager>("Creators/PetTwoLeggedCatalogue");
  ASSERT_TRUE(monster && pet);
  const std::vector<std::string> monsterKeys = {"Shirt", "Pant", "MaleHair", "Beard", "Mouth", "Nose", "Eyes", "Eyebrows",
                                                "Eyewear", "HeadWear", "Shoes", "Face", "Hand", "Leg", "UpperBody", "Horn",
                                                "Ear", "Tail", "BodyPattern", "NeckWear", "MaskWear", "HeadPattern", "Outfits"};
  // Compared as a whole vector, so the order of the keys is fixed too.
  EXPECT_EQ(monster->CategoryKeys(), monsterKeys);
  std::vector<std::string> petKeys = pet->CategoryKeys();
  EXPECT_EQ(petKeys.size(), 27u);
  for (const char* limb : {"LeftHand", "RightHand", "LeftLeg", "RightLeg"}) {
    EXPECT_NE(std::find(petKeys.begin(), petKeys.end(), limb), petKeys.end()) << limb;
    // The separate left and right limbs belong to the pet; the monster knows only "Hand" and
    // "Leg", and answers with an empty list.
    EXPECT_TRUE(monster->GetWearableCategorySceneObjects(limb)->empty());
  }
  WearableAssetPack pack;
  pack.noseAssets = {Nose("pack nose")};
  // Both catalogues get the same pack, so any difference below comes from the catalogue and not
  // from the data.
  monster->wearablePacks = {pack};
  pet->wearablePacks = {pack};
  monster->Init();
  pet->Init();
  monster->InitiateWearableList("Nose");
  pet->InitiateWearableList("Nose");
  EXPECT_EQ(monster->wearableLists.at("Nose").wearableAssets.size(), 2u);  // the whole category on one page
  // Pack options follow the catalogue's own, so the added nose comes last.
  EXPECT_EQ(Ids(pet->wearableLists.at("Nose")).back(), "pack nose");
  // These catalogues came from the loader, so the packs added here are taken off again.
  monster->wearablePacks.clear();
  pet->wearablePacks.clear();
}

}  // namespace
}  // namespace creator_test
