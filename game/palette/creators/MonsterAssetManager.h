#pragma once

#include <string>
#include <vector>

#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/palette/creators/HeadPatternAsset_2Legged.h"
#include "game/palette/creators/MaskAsset_2legged.h"

namespace Common::Scripts::CharacterCreator {

// The monster creator's catalogue: 23 categories, no packs, one page holding the whole category.
class MonsterAssetManager : public CharacterAssetManagerBase {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> shirtTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> pantTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> hairTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> beardTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> mouthTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> noseTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyeTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyebrowsTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> headWearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> footwearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> eyeWearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> faceTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> handTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> legTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> upperBodyTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> hornTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> earTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> BodyPatternTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> tailTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> neckwearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> maskwearTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> headpatternTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> outfitTemplate;  // option-button template; none
  std::vector<Character::Creator::ShirtAsset> shirtAssets;  // the content's options; none
  std::vector<Character::Creator::PantAsset> pantAssets;  // the content's options; none
  std::vector<Character::Creator::HairAsset> HairAssets;  // the content's options; none
  std::vector<Character::Creator::BeardAsset> beardAssets;  // the content's options; none
  std::vector<Character::Creator::MouthAsset> mouthAssets;  // the content's options; none
  std::vector<Character::Creator::NoseAsset> noseAssets;  // the content's options; none
  std::vector<Character::Creator::EyeAsset> eyeAssets;  // the content's options; none
  std::vector<Character::Creator::EyebrowsAsset> eyebrowsAssets;  // the content's options; none
  std::vector<Character::Creator::EyeWearAsset> eyeWearAssets;  // the content's options; none
  std::vector<Character::Creator::HeadWearAsset> headWearAssets;  // the content's options; none
  std::vector<Character::Creator::FootWearAsset> footWearAssets;  // the content's options; none
  std::vector<Character::Creator::FaceAsset> faceAssets;  // the content's options; none
  std::vector<Character::Creator::HandsAsset> handAssets;  // the content's options; none
  std::vector<Character::Creator::LegAsset> legAssets;  // the content's options; none
  std::vector<Character::Creator::UpperBodyAsset> upperBodyAssets;  // the content's options; none
  std::vector<Character::Creator::HornAsset> hornAssets;  // the content's options; none
  std::vector<Character::Creator::EarAsset> earAssets;  // the content's options; none
  std::vector<Character::Creator::TailAsset> tailAssets;  // the content's options; none
  std::vector<Character::Creator::BodyTextureAsset_2Legged> bodyPatternAssets;  // the content's options; none
  std::vector<Character::Creator::NeckWearAsset> neckWearsAssets;  // the content's options; none
  std::vector<Character::Creator::MaskAsset_2legged> maskWearsAssets;  // the content's options; none
  std::vector<Character::Creator::HeadPatternAsset_2Legged> headPatternAssets;  // the content's options; none
  std::vector<Character::Creator::BodyWearAsset> outfitAssets;  // the content's options; none

  // Run-time state:
  ButtonListRef shirts;
  ButtonListRef pants;
  ButtonListRef hairs;
  ButtonListRef beards;
  ButtonListRef mouths;
  ButtonListRef noses;
  ButtonListRef eyes;
  ButtonListRef eyebrows;
  ButtonListRef eyewears;
  ButtonListRef headwears;
  ButtonListRef shoes;
  ButtonListRef faces;
  ButtonListRef hands;
  ButtonListRef legs;
  ButtonListRef upperBodys;
  ButtonListRef horns;
  ButtonListRef ears;
  ButtonListRef tails;
  ButtonListRef bodypatterns;
  ButtonListRef neckWears;
  ButtonListRef maskWears;
  ButtonListRef headPatterns;
  ButtonListRef outFits;
  std::vector<Character::Creator::ShirtAsset*> allShirtAssets;
  std::vector<Character::Creator::PantAsset*> allPantAssets;
  std::vector<Character::Creator::HairAsset*> allHairAssets;
  std::vector<Character::Creator::BeardAsset*> allBeardAssets;
  std::vector<Character::Creator::MouthAsset*> allMouthAssets;
  std::vector<Character::Creator::NoseAsset*> allNoseAssets;
  std::vector<Character::Creator::EyeAsset*> allEyeAssets;
  std::vector<Character::Creator::EyebrowsAsset*> allEyebrowsAssets;
  std::vector<Character::Creator::EyeWearAsset*> allEyeWearAssets;
  std::vector<Character::Creator::HeadWearAsset*> allHeadWearAssets;
  std::vector<Character::Creator::FootWearAsset*> allFootWearAssets;
  std::vector<Character::Creator::FaceAsset*> allFaceAssets;
  std::vector<Character::Creator::HandsAsset*> allHandAssets;
  std::vector<Character::Creator::LegAsset*> allLegAssets;
  std::vector<Character::Creator::UpperBodyAsset*> allUpperBodyAssets;
  std::vector<Character::Creator::HornAsset*> allHornAssets;
  std::vector<Character::Creator::EarAsset*> allEarAssets;
  std::vector<Character::Creator::TailAsset*> alltailAssets;
  std::vector<Character::Creator::BodyTextureAsset_2Legged*> allbodyPatternAssets;
  std::vector<Character::Creator::NeckWearAsset*> allneckWearsAssets;
  std::vector<Character::Creator::MaskAsset_2legged*> allmaskWearsAssets;
  std::vector<Character::Creator::HeadPatternAsset_2Legged*> allheadPatternAssets;
  std::vector<Character::Creator::BodyWearAsset*> alloutfitAssets;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  std::vector<CatalogueCategory>& Categories() override;
  bool MergesPacks() const override { return false; }

 private:
  std::vector<CatalogueCategory> categories_;
};

}  // namespace Common::Scripts::CharacterCreator
