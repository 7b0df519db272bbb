#include "game/palette/creators/PetTwoLeggedAssetManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(PetTwoLeggedAssetManager, "PetTwoLeggedAssetManager");

void PetTwoLeggedAssetManager::VisitFields(engine::FieldVisitor& v) {
  CharacterAssetManagerBase::VisitFields(v);
  ENGINE_FIELD(v, shirtTemplate);
  ENGINE_FIELD(v, pantTemplate);
  ENGINE_FIELD(v, hairTemplate);
  ENGINE_FIELD(v, beardTemplate);
  ENGINE_FIELD(v, mouthTemplate);
  ENGINE_FIELD(v, noseTemplate);
  ENGINE_FIELD(v, eyeTemplate);
  ENGINE_FIELD(v, eyebrowsTemplate);
  ENGINE_FIELD(v, headWearTemplate);
  ENGINE_FIELD(v, footwearTemplate);
  ENGINE_FIELD(v, eyeWearTemplate);
  ENGINE_FIELD(v, faceTemplate);
  ENGINE_FIELD(v, handTemplate);
  ENGINE_FIELD(v, leftHandTemplate);
  ENGINE_FIELD(v, rightHandTemplate);
  ENGINE_FIELD(v, legTemplate);
  ENGINE_FIELD(v, leftlegTemplate);
  ENGINE_FIELD(v, rightlegTemplate);
  ENGINE_FIELD(v, upperBodyTemplate);
  ENGINE_FIELD(v, hornTemplate);
  ENGINE_FIELD(v, earTemplate);
  ENGINE_FIELD(v, BodyPatternTemplate);
  ENGINE_FIELD(v, tailTemplate);
  ENGINE_FIELD(v, neckwearTemplate);
  ENGINE_FIELD(v, maskwearTemplate);
  ENGINE_FIELD(v, headpatternTemplate);
  ENGINE_FIELD(v, outfitTemplate);
  ENGINE_FIELD(v, shirtAssets);
  ENGINE_FIELD(v, pantAssets);
  ENGINE_FIELD(v, HairAssets);
  ENGINE_FIELD(v, beardAssets);
  ENGINE_FIELD(v, mouthAssets);
  ENGINE_FIELD(v, noseAssets);
  ENGINE_FIELD(v, eyeAssets);
  ENGINE_FIELD(v, eyebrowsAssets);
  ENGINE_FIELD(v, eyeWearAssets);
  ENGINE_FIELD(v, headWearAssets);
  ENGINE_FIELD(v, footWearAssets);
  ENGINE_FIELD(v, faceAssets);
  ENGINE_FIELD(v, handAssets);
  ENGINE_FIELD(v, lefthandAssets);
  ENGINE_FIELD(v, righthandAssets);
  ENGINE_FIELD(v, legAssets);
  ENGINE_FIELD(v, leftlegAssets);
  ENGINE_FIELD(v, rightlegAssets);
  ENGINE_FIELD(v, upperBodyAssets);
  ENGINE_FIELD(v, hornAssets);
  ENGINE_FIELD(v, earAssets);
  ENGINE_FIELD(v, tailAssets);
  ENGINE_FIELD(v, bodyPatternAssets);
  ENGINE_FIELD(v, neckWearsAssets);
  ENGINE_FIELD(v, maskWearsAssets);
  ENGINE_FIELD(v, headPatternAssets);
  ENGINE_FIELD(v, outfitAssets);
}

std::vector<CatalogueCategory>& PetTwoLeggedAssetManager::Categories() {
  if (!categories_.empty()) return categories_;
  using P = WearableAssetPack;
  categories_.push_back(Category("Shirt", shirtAssets, &P::shirtAssets, allShirtAssets, shirts, shirtTemplate));
  categories_.push_back(Category("Pant", pantAssets, &P::pantAssets, allPantAssets, pants, pantTemplate));
  categories_.push_back(Category("MaleHair", HairAssets, static_cast<std::vector<Character::Creator::HairAsset> P::*>(nullptr), allHairAssets, hairs, hairTemplate));
  categories_.push_back(Category("Beard", beardAssets, &P::beardAssets, allBeardAssets, beards, beardTemplate));
  categories_.push_back(Category("Mouth", mouthAssets, &P::mouthAssets, allMouthAssets, mouths, mouthTemplate));
  categories_.push_back(Category("Nose", noseAssets, &P::noseAssets, allNoseAssets, noses, noseTemplate));
  categories_.push_back(Category("Eyes", eyeAssets, &P::eyeAssets, allEyeAssets, eyes, eyeTemplate));
  categories_.push_back(Category("Eyebrows", eyebrowsAssets, &P::eyebrowsAssets, allEyebrowsAssets, eyebrows, eyebrowsTemplate));
  categories_.push_back(Category("Eyewear", eyeWearAssets, &P::eyeWearAssets, allEyeWearAssets, eyewears, eyeWearTemplate));
  categories_.push_back(Category("HeadWear", headWearAssets, &P::headWearAssets, allHeadWearAssets, headwears, headWearTemplate));
  categories_.push_back(Category("Shoes", footWearAssets, &P::footWearAssets, allFootWearAssets, shoes, footwearTemplate));
  categories_.push_back(Category("Face", faceAssets, static_cast<std::vector<Character::Creator::FaceAsset> P::*>(nullptr), allFaceAssets, faces, faceTemplate));
  categories_.push_back(Category("Hand", handAssets, static_cast<std::vector<Character::Creator::HandsAsset> P::*>(nullptr), allHandAssets, hands, handTemplate));
  categories_.push_back(Category("LeftHand", lefthandAssets, static_cast<std::vector<Character::Creator::TwoLegLeftHandAsset> P::*>(nullptr), alllefthandAssets, lefthands, leftHandTemplate));
  categories_.push_back(Category("RightHand", righthandAssets, static_cast<std::vector<Character::Creator::TwoLegRightHandAsset> P::*>(nullptr), allrighthandAssets, righthands, rightHandTemplate));
  categories_.push_back(Category("Leg", legAssets, static_cast<std::vector<Character::Creator::LegAsset> P::*>(nullptr), allLegAssets, legs, legTemplate));
  categories_.push_back(Category("LeftLeg", leftlegAssets, static_cast<std::vector<Character::Creator::TwoLegLeftLegAsset> P::*>(nullptr), allleftlegAssets, leftlegs, leftlegTemplate));
  categories_.push_back(Category("RightLeg", rightlegAssets, static_cast<std::vector<Character::Creator::TwoLegRightLegAsset> P::*>(nullptr), allrightlegAssets, rightlegs, rightlegTemplate));
  categories_.push_back(Category("UpperBody", upperBodyAssets, static_cast<std::vector<Character::Creator::UpperBodyAsset> P::*>(nullptr), allUpperBodyAssets, upperBodys, upperBodyTemplate));
  categories_.push_back(Category("Horn", hornAssets, static_cast<std::vector<Character::Creator::HornAsset> P::*>(nullptr), allHornAssets, horns, hornTemplate));
  categories_.push_back(Category("Ear", earAssets, static_cast<std::vector<Character::Creator::EarAsset> P::*>(nullptr), allEarAssets, ears, earTemplate));
  categories_.push_back(Category("Tail", tailAssets, static_cast<std::vector<Character::Creator::TailAsset> P::*>(nullptr), alltailAssets, tails, tailTemplate));
  categories_.push_back(Category("BodyPattern", bodyPatternAssets, static_cast<std::vector<Character::Creator::BodyTextureAsset_2Legged> P::*>(nullptr), allbodyPatternAssets, bodypatterns, BodyPatternTemplate));
  categories_.push_back(Category("NeckWear", neckWearsAssets, &P::neckWearAssets, allneckWearsAssets, neckWears, neckwearTemplate));
  categories_.push_back(Category("MaskWear", maskWearsAssets, static_cast<std::vector<Character::Creator::MaskAsset_2legged> P::*>(nullptr), allmaskWearsAssets, maskWears, maskwearTemplate));
  categories_.push_back(Category("HeadPattern", headPatternAssets, static_cast<std::vector<Character::Creator::HeadPatternAsset_2Legged> P::*>(nullptr), allheadPatternAssets, headPatterns, headpatternTemplate));
  categories_.push_back(Category("Outfits", outfitAssets, static_cast<std::vector<Character::Creator::BodyWearAsset> P::*>(nullptr), alloutfitAssets, outFits, outfitTemplate));
  return categories_;
}

}  // namespace Common::Scripts::CharacterCreator
