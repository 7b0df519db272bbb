#pragma once

#include <string>
#include <vector>

#include "game/palette/creators/CharacterAssetManagerBase.h"

namespace engine {
class Sprite;
}

namespace Common::Scripts::CharacterCreator {

// The human catalogue of the creator scene: gendered categories, packs merged in, pages of at most
// PageSize options from startIndex. Eyes and capes get pages like every other category.
class CharacterAssetManager : public CharacterAssetManagerBase {
 public:
  static constexpr int PageSize = 9;

  // Content fields (keys as named):
  engine::Ref<engine::Sprite> selectedSubCategory, unselectedSubCategory;  // background of the selected and of the other category buttons; none
  engine::Ref<engine::SceneObject> shirtTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> pantTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> shoesTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> hairTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> beardTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> tattooTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> mouthTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> noseTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyebrowsTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> headWearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> neckWearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyeWearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> skinTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> hairColorTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyeTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> capeTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> drapeTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> bodyWearTemplate;  // option-button template; none
  std::vector<Character::Creator::ShirtAsset> maleShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> maleTShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> maleSweatShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> maleSleevelessShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> maleFormalAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleTShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleSweatShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleSleevelessShirtAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleCropTopAssets;  // the content's options; none
  std::vector<Character::Creator::ShirtAsset> femaleFormalAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> malePantAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> maleShortAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> maleCargoShortAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> femalePantAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> femaleShortAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> femaleCargoShortAssets;  // the content's options; none
  std::vector<Character::Creator::BodyWearAsset> bodyWearAssets;  // the content's options; none
  std::vector<Character::Creator::BodyWearAsset> weddingDressAssets;  // the content's options; none
  std::vector<Character::Creator::BodyWearAsset> tribalDressAssets;  // the content's options; none
  std::vector<Character::Creator::FootWearAsset> shoesAssets;  // the content's options; none
  std::vector<Character::Creator::HairAsset> maleHairAssets;  // the content's options; none
  std::vector<Character::Creator::HairAsset> femaleHairAssets;  // the content's options; none
  std::vector<Character::Creator::BeardAsset> beardAssets;  // the content's options; none
  std::vector<Character::Creator::TattooAsset> tattooAssets;  // the content's options; none
  std::vector<Character::Creator::MouthAsset> mouthAssets;  // the content's options; none
  std::vector<Character::Creator::NoseAsset> noseAssets;  // the content's options; none
  std::vector<Character::Creator::EyeAsset> eyeAssets;  // the content's options; none
  std::vector<Character::Creator::EyebrowsAsset> eyebrowsAssets;  // the content's options; none
  std::vector<Character::Creator::EyeWearAsset> eyeWearAssets;  // the content's options; none
  std::vector<Character::Creator::EyeWearAsset> maskWearAssets;  // the content's options; none
  std::vector<Character::Creator::EyeWearAsset> goggleAssets;  // the content's options; none
  std::vector<Character::Creator::HeadWearAsset> headWearAssets;  // the content's options; none
  std::vector<Character::Creator::HeadWearAsset> capAssets;  // the content's options; none
  std::vector<Character::Creator::HeadWearAsset> crownAssets;  // the content's options; none
  std::vector<Character::Creator::HeadWearAsset> hatAssets;  // the content's options; none
  std::vector<Character::Creator::NeckWearAsset> neckWearAssets;  // the content's options; none
  std::vector<Character::Creator::CapeAsset> capeAssets;  // the content's options; none
  std::vector<Character::Creator::DrapeAsset> drapeAssets;  // the content's options; none
  std::vector<Character::Creator::SkinColorAsset> skinColorAssets;  // the content's options; none
  std::vector<Character::Creator::HairColorAsset> hairColorAssets;  // the content's options; none
  std::vector<Character::Creator::HairColorAsset> beardColorAssets;  // the content's options; none

  // Run-time state:
  int startIndex = 0;   // first option of the current page
  int totalAssets = 0;  // size of the current category's working list
  int count = 0;        // options on the current page
  ButtonListRef maleShirts;
  ButtonListRef maleTShirts;
  ButtonListRef maleSweatShirts;
  ButtonListRef maleSleevelessShirts;
  ButtonListRef maleFormals;
  ButtonListRef femaleShirts;
  ButtonListRef femaleTShirts;
  ButtonListRef femaleSweatShirts;
  ButtonListRef femaleSleevelessShirts;
  ButtonListRef femaleCropTops;
  ButtonListRef femaleFormals;
  ButtonListRef malePants;
  ButtonListRef maleShorts;
  ButtonListRef maleCargoShorts;
  ButtonListRef femalePants;
  ButtonListRef femaleShorts;
  ButtonListRef femaleCargoShorts;
  ButtonListRef bodyWears;
  ButtonListRef weddingDresses;
  ButtonListRef tribalDresses;
  ButtonListRef shoes;
  ButtonListRef maleHairs;
  ButtonListRef femaleHairs;
  ButtonListRef beards;
  ButtonListRef tattoos;
  ButtonListRef mouths;
  ButtonListRef noses;
  ButtonListRef eyebrows;
  ButtonListRef eyewears;
  ButtonListRef maskwears;
  ButtonListRef goggles;
  ButtonListRef headwears;
  ButtonListRef caps;
  ButtonListRef crowns;
  ButtonListRef hats;
  ButtonListRef neckwears;
  ButtonListRef drapes;
  ButtonListRef skins;
  ButtonListRef hairColors;
  ButtonListRef beardColors;
  ButtonListRef eyes;
  ButtonListRef capes;
  std::vector<Character::Creator::ShirtAsset*> allMaleShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allMaleTShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allMaleSweatShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allMaleSleevelessShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allMaleFormalsAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleTShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleSweatShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleSleevelessShirtAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleCropTopAssets;
  std::vector<Character::Creator::ShirtAsset*> allFemaleFormalsAssets;
  std::vector<Character::Creator::PantAsset*> allMalePantAssets;
  std::vector<Character::Creator::PantAsset*> allMaleShortsAssets;
  std::vector<Character::Creator::PantAsset*> allMaleCargoShortsAssets;
  std::vector<Character::Creator::PantAsset*> allFemalePantAssets;
  std::vector<Character::Creator::PantAsset*> allFemaleShortsAssets;
  std::vector<Character::Creator::PantAsset*> allFemaleCargoShortsAssets;
  std::vector<Character::Creator::BodyWearAsset*> allBodyWearsAssets;
  std::vector<Character::Creator::BodyWearAsset*> allWeddingDressAssets;
  std::vector<Character::Creator::BodyWearAsset*> allTribalDressAssets;
  std::vector<Character::Creator::FootWearAsset*> allShoesAssets;
  std::vector<Character::Creator::HairAsset*> allMaleHairAssets;
  std::vector<Character::Creator::HairAsset*> allFemaleHairAssets;
  std::vector<Character::Creator::BeardAsset*> allBeardAssets;
  std::vector<Character::Creator::TattooAsset*> allTattooAssets;
  std::vector<Character::Creator::MouthAsset*> allMouthAssets;
  std::vector<Character::Creator::NoseAsset*> allNoseAssets;
  std::vector<Character::Creator::EyebrowsAsset*> allEyebrowsAssets;
  std::vector<Character::Creator::EyeWearAsset*> allEyeWearAssets;
  std::vector<Character::Creator::EyeWearAsset*> allMaskWearAssets;
  std::vector<Character::Creator::EyeWearAsset*> allGoggleAssets;
  std::vector<Character::Creator::HeadWearAsset*> allHeadWearAssets;
  std::vector<Character::Creator::HeadWearAsset*> allCapAssets;
  std::vector<Character::Creator::HeadWearAsset*> allCrownAssets;
  std::vector<Character::Creator::HeadWearAsset*> allHatAssets;
  std::vector<Character::Creator::NeckWearAsset*> allNeckWearAssets;
  std::vector<Character::Creator::DrapeAsset*> allDrapeAssets;
  std::vector<Character::Creator::SkinColorAsset*> allSkinAssets;
  std::vector<Character::Creator::HairColorAsset*> allHairColorAssets;
  std::vector<Character::Creator::HairColorAsset*> allBeardColorAssets;
  std::vector<Character::Creator::EyeAsset*> allEyeAssets;
  std::vector<Character::Creator::CapeAsset*> allCapeAssets;

  void VisitFields(engine::FieldVisitor& v) override;
  // The page of at most PageSize options from startIndex (clamped to the list).
  void InitiateWearableList(const std::string& category) override;
  // The female tops and shorts have pages but no button lookup here.
  ButtonListRef GetWearableCategorySceneObjects(const std::string& category) override;
  // How many options the key's working list holds (0 for an unknown key).
  int OptionCount(const std::string& category);

 protected:
  std::vector<CatalogueCategory>& Categories() override;

 private:
  std::vector<CatalogueCategory> categories_;
};

}  // namespace Common::Scripts::CharacterCreator
