#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/palette/creators/CatalogueCategory.h"
#include "game/palette/creators/HeadPatternAsset_2Legged.h"
#include "game/palette/creators/MaskAsset_2legged.h"
#include "game/palette/creators/WearableAssetPack.h"
#include "game/palette/creators/WearableList.h"

namespace engine {
class FieldVisitor;
class SceneObject;
}

namespace Common::Scripts::CharacterCreator {

// The 23 option categories the monster and the two-legged pet catalogues share, with the fields
// that serve them, and their table rows in table order. The rows name the packs' lists; a
// catalogue that merges no packs never reads them.
struct CreatureCategories {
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

  void VisitCategoryFields(engine::FieldVisitor& v);
  // Appends the 23 rows, make(key, content, pack list, working list, buttons, template) making each.
  template <class Make>
  void AppendRows(std::vector<CatalogueCategory>& rows, Make make) {
    using P = WearableAssetPack;
    rows.push_back(make("Shirt", shirtAssets, &P::shirtAssets, allShirtAssets, shirts, shirtTemplate));
    rows.push_back(make("Pant", pantAssets, &P::pantAssets, allPantAssets, pants, pantTemplate));
    rows.push_back(make("MaleHair", HairAssets, static_cast<std::vector<Character::Creator::HairAsset> P::*>(nullptr), allHairAssets, hairs, hairTemplate));
    rows.push_back(make("Beard", beardAssets, &P::beardAssets, allBeardAssets, beards, beardTemplate));
    rows.push_back(make("Mouth", mouthAssets, &P::mouthAssets, allMouthAssets, mouths, mouthTemplate));
    rows.push_back(make("Nose", noseAssets, &P::noseAssets, allNoseAssets, noses, noseTemplate));
    rows.push_back(make("Eyes", eyeAssets, &P::eyeAssets, allEyeAssets, eyes, eyeTemplate));
    rows.push_back(make("Eyebrows", eyebrowsAssets, &P::eyebrowsAssets, allEyebrowsAssets, eyebrows, eyebrowsTemplate));
    rows.push_back(make("Eyewear", eyeWearAssets, &P::eyeWearAssets, allEyeWearAssets, eyewears, eyeWearTemplate));
    rows.push_back(make("HeadWear", headWearAssets, &P::headWearAssets, allHeadWearAssets, headwears, headWearTemplate));
    rows.push_back(make("Shoes", footWearAssets, &P::footWearAssets, allFootWearAssets, shoes, footwearTemplate));
    rows.push_back(make("Face", faceAssets, static_cast<std::vector<Character::Creator::FaceAsset> P::*>(nullptr), allFaceAssets, faces, faceTemplate));
    rows.push_back(make("Hand", handAssets, static_cast<std::vector<Character::Creator::HandsAsset> P::*>(nullptr), allHandAssets, hands, handTemplate));
    rows.push_back(make("Leg", legAssets, static_cast<std::vector<Character::Creator::LegAsset> P::*>(nullptr), allLegAssets, legs, legTemplate));
    rows.push_back(make("UpperBody", upperBodyAssets, static_cast<std::vector<Character::Creator::UpperBodyAsset> P::*>(nullptr), allUpperBodyAssets, upperBodys, upperBodyTemplate));
    rows.push_back(make("Horn", hornAssets, static_cast<std::vector<Character::Creator::HornAsset> P::*>(nullptr), allHornAssets, horns, hornTemplate));
    rows.push_back(make("Ear", earAssets, static_cast<std::vector<Character::Creator::EarAsset> P::*>(nullptr), allEarAssets, ears, earTemplate));
    rows.push_back(make("Tail", tailAssets, static_cast<std::vector<Character::Creator::TailAsset> P::*>(nullptr), alltailAssets, tails, tailTemplate));
    rows.push_back(make("BodyPattern", bodyPatternAssets, static_cast<std::vector<Character::Creator::BodyTextureAsset_2Legged> P::*>(nullptr), allbodyPatternAssets, bodypatterns, BodyPatternTemplate));
    rows.push_back(make("NeckWear", neckWearsAssets, &P::neckWearAssets, allneckWearsAssets, neckWears, neckwearTemplate));
    rows.push_back(make("MaskWear", maskWearsAssets, static_cast<std::vector<Character::Creator::MaskAsset_2legged> P::*>(nullptr), allmaskWearsAssets, maskWears, maskwearTemplate));
    rows.push_back(make("HeadPattern", headPatternAssets, static_cast<std::vector<Character::Creator::HeadPatternAsset_2Legged> P::*>(nullptr), allheadPatternAssets, headPatterns, headpatternTemplate));
    rows.push_back(make("Outfits", outfitAssets, static_cast<std::vector<Character::Creator::BodyWearAsset> P::*>(nullptr), alloutfitAssets, outFits, outfitTemplate));
  }
};

}  // namespace Common::Scripts::CharacterCreator
