/*
 * Builds the category list of the two-legged pet creator on the first Categories() call and hands
 * out the same list afterwards. The shared creature rows come first, then the single hands and
 * legs are slotted in behind their pairs. Each added row ties a content list to its merged list,
 * button list and template.
 */
#include "game/palette/creators/PetTwoLeggedAssetManager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(PetTwoLeggedAssetManager, "PetTwoLeggedAssetManager");

void PetTwoLeggedAssetManager::VisitFields(engine::FieldVisitor& v) {
  CharacterAssetManagerBase::VisitFields(v);
  VisitCategoryFields(v);
  ENGINE_FIELD(v, leftHandTemplate);
  ENGINE_FIELD(v, rightHandTemplate);
  ENGINE_FIELD(v, leftlegTemplate);
  ENGINE_FIELD(v, rightlegTemplate);
  ENGINE_FIELD(v, lefthandAssets);
  ENGINE_FIELD(v, righthandAssets);
  ENGINE_FIELD(v, leftlegAssets);
  ENGINE_FIELD(v, rightlegAssets);
}

// The empty check keeps a second call from appending all rows again.
std::vector<CatalogueCategory>& PetTwoLeggedAssetManager::Categories() {
  if (!categories_.empty()) return categories_;
  AppendRows(categories_, [this](auto&&... row) { return Category(row...); });
  // The single limbs stand after the pairs they belong to.
  auto after = [this](const char* key) {
    // The +1 turns the found row into the place behind it. AppendRows must have supplied the key,
    // as end() can't be stepped past.
    return std::find_if(categories_.begin(), categories_.end(), [key](const CatalogueCategory& row) { return row.key == key; }) + 1;
  };
  using P = WearableAssetPack;
  // The typed null says that these rows have no matching list in WearableAssetPack.
  categories_.insert(after("Hand"), {Category("LeftHand", lefthandAssets, static_cast<std::vector<Character::Creator::TwoLegLeftHandAsset> P::*>(nullptr), alllefthandAssets, lefthands, leftHandTemplate), Category("RightHand", righthandAssets, static_cast<std::vector<Character::Creator::TwoLegRightHandAsset> P::*>(nullptr), allrighthandAssets, righthands, rightHandTemplate)});
  // The position is searched afresh, because the insert above shifts rows and may reallocate the
  // vector.
  categories_.insert(after("Leg"), {Category("LeftLeg", leftlegAssets, static_cast<std::vector<Character::Creator::TwoLegLeftLegAsset> P::*>(nullptr), allleftlegAssets, leftlegs, leftlegTemplate), Category("RightLeg", rightlegAssets, static_cast<std::vector<Character::Creator::TwoLegRightLegAsset> P::*>(nullptr), allrightlegAssets, rightlegs, rightlegTemplate)});
  return categories_;
}

}  // namespace Common::Scripts::CharacterCreator
