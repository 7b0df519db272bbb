#pragma once

#include <string>
#include <vector>

#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/palette/creators/CreatureCategories.h"

namespace Common::Scripts::CharacterCreator {

// The two-legged pet creator's catalogue: the 23 creature categories plus the four single limbs,
// packs merged in, one page holding the whole category.
class PetTwoLeggedAssetManager : public CharacterAssetManagerBase, public CreatureCategories {
 public:
  // Content fields (keys as named): those of the creature categories, and the single limbs'
  engine::Ref<engine::SceneObject> leftHandTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> rightHandTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> leftlegTemplate;  // option-button template; none
  engine::Ref<engine::SceneObject> rightlegTemplate;  // option-button template; none
  std::vector<Character::Creator::TwoLegLeftHandAsset> lefthandAssets;  // the content's options; none
  std::vector<Character::Creator::TwoLegRightHandAsset> righthandAssets;  // the content's options; none
  std::vector<Character::Creator::TwoLegLeftLegAsset> leftlegAssets;  // the content's options; none
  std::vector<Character::Creator::TwoLegRightLegAsset> rightlegAssets;  // the content's options; none

  // Run-time state:
  ButtonListRef lefthands;
  ButtonListRef righthands;
  ButtonListRef leftlegs;
  ButtonListRef rightlegs;
  std::vector<Character::Creator::TwoLegLeftHandAsset*> alllefthandAssets;
  std::vector<Character::Creator::TwoLegRightHandAsset*> allrighthandAssets;
  std::vector<Character::Creator::TwoLegLeftLegAsset*> allleftlegAssets;
  std::vector<Character::Creator::TwoLegRightLegAsset*> allrightlegAssets;

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  std::vector<CatalogueCategory>& Categories() override;

 private:
  std::vector<CatalogueCategory> categories_;
};

}  // namespace Common::Scripts::CharacterCreator
