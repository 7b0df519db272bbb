/*
 * Presents a pack's number and its option lists to a field visitor, one after another, under their
 * member names.
 */
#include "game/palette/creators/WearableAssetPack.h"

#include "engine/core/FieldVisitor.h"

namespace Character::Creator {

// A list added to the struct must also be visited here, or the visitor will not see it. The names
// matter because several lists share an element type and nothing else tells them apart:
// bodyWearAssets and outfitAssets both hold BodyWearAsset, while eyeWearAssets, maskWearAssets and
// goggleAssets all hold EyeWearAsset.
void WearableAssetPack::VisitFields(engine::FieldVisitor& v) {
  // An int despite its name; it identifies the pack and is not a text to show.
  ENGINE_FIELD(v, productName);
  ENGINE_FIELD(v, shirtAssets);
  ENGINE_FIELD(v, pantAssets);
  ENGINE_FIELD(v, maleHairAssets);
  ENGINE_FIELD(v, femaleHairAssets);
  ENGINE_FIELD(v, beardAssets);
  ENGINE_FIELD(v, mouthAssets);
  ENGINE_FIELD(v, noseAssets);
  ENGINE_FIELD(v, eyeAssets);
  ENGINE_FIELD(v, eyebrowsAssets);
  ENGINE_FIELD(v, eyeWearAssets);
  ENGINE_FIELD(v, headWearAssets);
  ENGINE_FIELD(v, footWearAssets);
  ENGINE_FIELD(v, bodyWearAssets);
  ENGINE_FIELD(v, outfitAssets);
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
  ENGINE_FIELD(v, headPatternAssets);
  ENGINE_FIELD(v, shoesAssets);
  ENGINE_FIELD(v, tattooAssets);
  ENGINE_FIELD(v, maskWearAssets);
  ENGINE_FIELD(v, goggleAssets);
  ENGINE_FIELD(v, capAssets);
  ENGINE_FIELD(v, crownAssets);
  ENGINE_FIELD(v, hatAssets);
  ENGINE_FIELD(v, neckWearAssets);
  ENGINE_FIELD(v, capeAssets);
  ENGINE_FIELD(v, drapeAssets);
  ENGINE_FIELD(v, skinColorAssets);
  ENGINE_FIELD(v, hairColorAssets);
  ENGINE_FIELD(v, beardColorAssets);
}

}  // namespace Character::Creator
