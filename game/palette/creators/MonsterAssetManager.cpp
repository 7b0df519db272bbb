#include "game/palette/creators/MonsterAssetManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(MonsterAssetManager, "MonsterAssetManager");

void MonsterAssetManager::VisitFields(engine::FieldVisitor& v) {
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
  ENGINE_FIELD(v, legTemplate);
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
  ENGINE_FIELD(v, legAssets);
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

std::vector<CatalogueCategory>& MonsterAssetManager::Categories() {
  if (!categories_.empty()) return categories_;
  using P = WearableAssetPack;
  categories_.push_back(Category("Shirt", shirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allShirtAssets, shirts, shirtTemplate));
  categories_.push_back(Category("Pant", pantAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allPantAssets, pants, pantTemplate));
  categories_.push_back(Category("MaleHair", HairAssets, static_cast<std::vector<Character::Creator::HairAsset> P::*>(nullptr), allHairAssets, hairs, hairTemplate));
  categories_.push_back(Category("Beard", beardAssets, static_cast<std::vector<Character::Creator::BeardAsset> P::*>(nullptr), allBeardAssets, beards, beardTemplate));
  categories_.push_back(Category("Mouth", mouthAssets, static_cast<std::vector<Character::Creator::MouthAsset> P::*>(nullptr), allMouthAssets, mouths, mouthTemplate));
  categories_.push_back(Category("Nose", noseAssets, static_cast<std::vector<Character::Creator::NoseAsset> P::*>(nullptr), allNoseAssets, noses, noseTemplate));
  categories_.push_back(Category("Eyes", eyeAssets, static_cast<std::vector<Character::Creator::EyeAsset> P::*>(nullptr), allEyeAssets, eyes, eyeTemplate));
  categories_.push_back(Category("Eyebrows", eyebrowsAssets, static_cast<std::vector<Character::Creator::EyebrowsAsset> P::*>(nullptr), allEyebrowsAssets, eyebrows, eyebrowsTemplate));
  categories_.push_back(Category("Eyewear", eyeWearAssets, static_cast<std::vector<Character::Creator::EyeWearAsset> P::*>(nullptr), allEyeWearAssets, eyewears, eyeWearTemplate));
  categories_.push_back(Category("HeadWear", headWearAssets, static_cast<std::vector<Character::Creator::HeadWearAsset> P::*>(nullptr), allHeadWearAssets, headwears, headWearTemplate));
  categories_.push_back(Category("Shoes", footWearAssets, static_cast<std::vector<Character::Creator::FootWearAsset> P::*>(nullptr), allFootWearAssets, shoes, footwearTemplate));
  categories_.push_back(Category("Face", faceAssets, static_cast<std::vector<Character::Creator::FaceAsset> P::*>(nullptr), allFaceAssets, faces, faceTemplate));
  categories_.push_back(Category("Hand", handAssets, static_cast<std::vector<Character::Creator::HandsAsset> P::*>(nullptr), allHandAssets, hands, handTemplate));
  categories_.push_back(Category("Leg", legAssets, static_cast<std::vector<Character::Creator::LegAsset> P::*>(nullptr), allLegAssets, legs, legTemplate));
  categories_.push_back(Category("UpperBody", upperBodyAssets, static_cast<std::vector<Character::Creator::UpperBodyAsset> P::*>(nullptr), allUpperBodyAssets, upperBodys, upperBodyTemplate));
  categories_.push_back(Category("Horn", hornAssets, static_cast<std::vector<Character::Creator::HornAsset> P::*>(nullptr), allHornAssets, horns, hornTemplate));
  categories_.push_back(Category("Ear", earAssets, static_cast<std::vector<Character::Creator::EarAsset> P::*>(nullptr), allEarAssets, ears, earTemplate));
  categories_.push_back(Category("Tail", tailAssets, static_cast<std::vector<Character::Creator::TailAsset> P::*>(nullptr), alltailAssets, tails, tailTemplate));
  categories_.push_back(Category("BodyPattern", bodyPatternAssets, static_cast<std::vector<Character::Creator::BodyTextureAsset_2Legged> P::*>(nullptr), allbodyPatternAssets, bodypatterns, BodyPatternTemplate));
  categories_.push_back(Category("NeckWear", neckWearsAssets, static_cast<std::vector<Character::Creator::NeckWearAsset> P::*>(nullptr), allneckWearsAssets, neckWears, neckwearTemplate));
  categories_.push_back(Category("MaskWear", maskWearsAssets, static_cast<std::vector<Character::Creator::MaskAsset_2legged> P::*>(nullptr), allmaskWearsAssets, maskWears, maskwearTemplate));
  categories_.push_back(Category("HeadPattern", headPatternAssets, static_cast<std::vector<Character::Creator::HeadPatternAsset_2Legged> P::*>(nullptr), allheadPatternAssets, headPatterns, headpatternTemplate));
  categories_.push_back(Category("Outfits", outfitAssets, static_cast<std::vector<Character::Creator::BodyWearAsset> P::*>(nullptr), alloutfitAssets, outFits, outfitTemplate));
  return categories_;
}

}  // namespace Common::Scripts::CharacterCreator
