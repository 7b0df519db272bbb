/*
 * Catalogue of everything a character can wear or be coloured with, driven by one table of
 * categories. Each row ties a key to a content list, an optional pack list, a working list, a
 * button list and a button template. The working lists hold the usable options, and
 * InitiateWearableList cuts one page from them for display. GetWearableCategorySceneObjects hands
 * out a category's buttons, except for a few keys that get an empty list. The base class holds the
 * shared steps, so a new category needs its fields visited and a row in Categories.
 */
#include "game/palette/creators/CharacterAssetManager.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(CharacterAssetManager, "CharacterAssetManager");

namespace {
// Keys with a page whose buttons the creator scene does not look up.
constexpr std::string_view UnlistedKeys[] = {"FemaleTShirt", "FemaleSweatShirt", "FemaleSleevelessShirt", "FemaleCropTop", "FemaleFormal", "FemaleShorts", "FemaleCargoShorts"};
}  // namespace

// The base class's fields go first, then the button templates, then the content lists. The working
// lists, the button lists and the category table are not visited, since they are filled while the
// program runs.
void CharacterAssetManager::VisitFields(engine::FieldVisitor& v) {
  CharacterAssetManagerBase::VisitFields(v);
  ENGINE_FIELD(v, selectedSubCategory);
  ENGINE_FIELD(v, unselectedSubCategory);
  ENGINE_FIELD(v, shirtTemplate);
  ENGINE_FIELD(v, pantTemplate);
  ENGINE_FIELD(v, shoesTemplate);
  ENGINE_FIELD(v, hairTemplate);
  ENGINE_FIELD(v, beardTemplate);
  ENGINE_FIELD(v, tattooTemplate);
  ENGINE_FIELD(v, mouthTemplate);
  ENGINE_FIELD(v, noseTemplate);
  ENGINE_FIELD(v, eyebrowsTemplate);
  ENGINE_FIELD(v, headWearTemplate);
  ENGINE_FIELD(v, neckWearTemplate);
  ENGINE_FIELD(v, eyeWearTemplate);
  ENGINE_FIELD(v, skinTemplate);
  ENGINE_FIELD(v, hairColorTemplate);
  ENGINE_FIELD(v, eyeTemplate);
  ENGINE_FIELD(v, capeTemplate);
  ENGINE_FIELD(v, drapeTemplate);
  ENGINE_FIELD(v, bodyWearTemplate);
  // Working lists store pointers to the elements of content lists like this one. Adding or
  // removing elements after a working list is filled can leave those pointers dangling until its
  // row's reset runs again.
  ENGINE_FIELD(v, maleShirtAssets);
  ENGINE_FIELD(v, maleTShirtAssets);
  ENGINE_FIELD(v, maleSweatShirtAssets);
  ENGINE_FIELD(v, maleSleevelessShirtAssets);
  ENGINE_FIELD(v, maleFormalAssets);
  ENGINE_FIELD(v, femaleShirtAssets);
  ENGINE_FIELD(v, femaleTShirtAssets);
  ENGINE_FIELD(v, femaleSweatShirtAssets);
  ENGINE_FIELD(v, femaleSleevelessShirtAssets);
  ENGINE_FIELD(v, femaleCropTopAssets);
  ENGINE_FIELD(v, femaleFormalAssets);
  ENGINE_FIELD(v, malePantAssets);
  ENGINE_FIELD(v, maleShortAssets);
  ENGINE_FIELD(v, maleCargoShortAssets);
  ENGINE_FIELD(v, femalePantAssets);
  ENGINE_FIELD(v, femaleShortAssets);
  ENGINE_FIELD(v, femaleCargoShortAssets);
  ENGINE_FIELD(v, bodyWearAssets);
  ENGINE_FIELD(v, weddingDressAssets);
  ENGINE_FIELD(v, tribalDressAssets);
  ENGINE_FIELD(v, shoesAssets);
  ENGINE_FIELD(v, maleHairAssets);
  ENGINE_FIELD(v, femaleHairAssets);
  ENGINE_FIELD(v, beardAssets);
  ENGINE_FIELD(v, tattooAssets);
  ENGINE_FIELD(v, mouthAssets);
  ENGINE_FIELD(v, noseAssets);
  ENGINE_FIELD(v, eyeAssets);
  ENGINE_FIELD(v, eyebrowsAssets);
  ENGINE_FIELD(v, eyeWearAssets);
  ENGINE_FIELD(v, maskWearAssets);
  ENGINE_FIELD(v, goggleAssets);
  ENGINE_FIELD(v, headWearAssets);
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

// Builds the table on first use and returns the same one afterwards. Its rows refer to members of
// this object, so they must not outlive it or be copied to another manager.
std::vector<CatalogueCategory>& CharacterAssetManager::Categories() {
  // Without this return a second call would append all the rows again.
  if (!categories_.empty()) return categories_;
  using P = WearableAssetPack;
  // The cast gives the null pack pointer a type, because a bare nullptr does not let a template
  // deduce the element type. A null here leaves the row's mergePack empty, and calling an empty
  // std::function throws, so it has to be tested first. Packs therefore add nothing to the shirt
  // and pant rows.
  categories_.push_back(Category("MaleShirt", maleShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allMaleShirtAssets, maleShirts, shirtTemplate));
  categories_.push_back(Category("MaleTShirt", maleTShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allMaleTShirtAssets, maleTShirts, shirtTemplate));
  categories_.push_back(Category("MaleSweatShirt", maleSweatShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allMaleSweatShirtAssets, maleSweatShirts, shirtTemplate));
  categories_.push_back(Category("MaleSleevelessShirt", maleSleevelessShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allMaleSleevelessShirtAssets, maleSleevelessShirts, shirtTemplate));
  categories_.push_back(Category("MaleFormal", maleFormalAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allMaleFormalsAssets, maleFormals, shirtTemplate));
  categories_.push_back(Category("FemaleShirt", femaleShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleShirtAssets, femaleShirts, shirtTemplate));
  categories_.push_back(Category("FemaleTShirt", femaleTShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleTShirtAssets, femaleTShirts, shirtTemplate));
  categories_.push_back(Category("FemaleSweatShirt", femaleSweatShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleSweatShirtAssets, femaleSweatShirts, shirtTemplate));
  categories_.push_back(Category("FemaleSleevelessShirt", femaleSleevelessShirtAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleSleevelessShirtAssets, femaleSleevelessShirts, shirtTemplate));
  categories_.push_back(Category("FemaleCropTop", femaleCropTopAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleCropTopAssets, femaleCropTops, shirtTemplate));
  categories_.push_back(Category("FemaleFormal", femaleFormalAssets, static_cast<std::vector<Character::Creator::ShirtAsset> P::*>(nullptr), allFemaleFormalsAssets, femaleFormals, shirtTemplate));
  categories_.push_back(Category("MalePant", malePantAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allMalePantAssets, malePants, pantTemplate));
  // The key is "MaleShorts" while the content field is maleShortAssets; lookups go by the key, so
  // the two spellings are not interchangeable.
  categories_.push_back(Category("MaleShorts", maleShortAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allMaleShortsAssets, maleShorts, pantTemplate));
  categories_.push_back(Category("MaleCargoShorts", maleCargoShortAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allMaleCargoShortsAssets, maleCargoShorts, pantTemplate));
  categories_.push_back(Category("FemalePant", femalePantAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allFemalePantAssets, femalePants, pantTemplate));
  categories_.push_back(Category("FemaleShorts", femaleShortAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allFemaleShortsAssets, femaleShorts, pantTemplate));
  categories_.push_back(Category("FemaleCargoShorts", femaleCargoShortAssets, static_cast<std::vector<Character::Creator::PantAsset> P::*>(nullptr), allFemaleCargoShortsAssets, femaleCargoShorts, pantTemplate));
  // The first row that takes pack options. With 3 usable outfits in the content and 2 in a pack,
  // reset followed by mergePack leaves 5 in the working list, content first. Running reset again
  // clears the pack's options too, so packs have to be merged after it.
  categories_.push_back(Category("BodyWear", bodyWearAssets, &P::bodyWearAssets, allBodyWearsAssets, bodyWears, bodyWearTemplate));
  // Wedding and tribal dresses share the BodyWear template and asset type but take nothing from
  // packs; a pack's outfits land under "BodyWear".
  categories_.push_back(Category("WeddingDress", weddingDressAssets, static_cast<std::vector<Character::Creator::BodyWearAsset> P::*>(nullptr), allWeddingDressAssets, weddingDresses, bodyWearTemplate));
  categories_.push_back(Category("TribalDress", tribalDressAssets, static_cast<std::vector<Character::Creator::BodyWearAsset> P::*>(nullptr), allTribalDressAssets, tribalDresses, bodyWearTemplate));
  categories_.push_back(Category("Shoes", shoesAssets, &P::shoesAssets, allShoesAssets, shoes, shoesTemplate));
  categories_.push_back(Category("MaleHair", maleHairAssets, &P::maleHairAssets, allMaleHairAssets, maleHairs, hairTemplate));
  categories_.push_back(Category("FemaleHair", femaleHairAssets, &P::femaleHairAssets, allFemaleHairAssets, femaleHairs, hairTemplate));
  categories_.push_back(Category("Beard", beardAssets, &P::beardAssets, allBeardAssets, beards, beardTemplate));
  categories_.push_back(Category("Tattoo", tattooAssets, &P::tattooAssets, allTattooAssets, tattoos, tattooTemplate));
  categories_.push_back(Category("Mouth", mouthAssets, &P::mouthAssets, allMouthAssets, mouths, mouthTemplate));
  categories_.push_back(Category("Nose", noseAssets, &P::noseAssets, allNoseAssets, noses, noseTemplate));
  categories_.push_back(Category("Eyebrows", eyebrowsAssets, &P::eyebrowsAssets, allEyebrowsAssets, eyebrows, eyebrowsTemplate));
  // Eye wear, masks and goggles have separate lists but one button template, so a change to that
  // template shows in all three. The four head wear rows below share theirs in the same way.
  categories_.push_back(Category("EyeWear", eyeWearAssets, &P::eyeWearAssets, allEyeWearAssets, eyewears, eyeWearTemplate));
  categories_.push_back(Category("MaskWear", maskWearAssets, &P::maskWearAssets, allMaskWearAssets, maskwears, eyeWearTemplate));
  categories_.push_back(Category("Goggles", goggleAssets, &P::goggleAssets, allGoggleAssets, goggles, eyeWearTemplate));
  categories_.push_back(Category("HeadWear", headWearAssets, &P::headWearAssets, allHeadWearAssets, headwears, headWearTemplate));
  categories_.push_back(Category("Caps", capAssets, &P::capAssets, allCapAssets, caps, headWearTemplate));
  categories_.push_back(Category("Crowns", crownAssets, &P::crownAssets, allCrownAssets, crowns, headWearTemplate));
  categories_.push_back(Category("Hats", hatAssets, &P::hatAssets, allHatAssets, hats, headWearTemplate));
  categories_.push_back(Category("NeckWear", neckWearAssets, &P::neckWearAssets, allNeckWearAssets, neckwears, neckWearTemplate));
  categories_.push_back(Category("Drape", drapeAssets, &P::drapeAssets, allDrapeAssets, drapes, drapeTemplate));
  categories_.push_back(Category("Skin", skinColorAssets, &P::skinColorAssets, allSkinAssets, skins, skinTemplate));
  categories_.push_back(Category("HairColor", hairColorAssets, &P::hairColorAssets, allHairColorAssets, hairColors, hairColorTemplate));
  // Beard colours use the hair colour template, as they have no template field of their own.
  categories_.push_back(Category("BeardColor", beardColorAssets, &P::beardColorAssets, allBeardColorAssets, beardColors, hairColorTemplate));
  categories_.push_back(Category("Eyes", eyeAssets, &P::eyeAssets, allEyeAssets, eyes, eyeTemplate));
  categories_.push_back(Category("Cape", capeAssets, &P::capeAssets, allCapeAssets, capes, capeTemplate));
  return categories_;
}

// Shows the page of the category that begins at startIndex, which the caller sets beforehand. With
// 25 options, a page size of 10 and startIndex 20, count becomes 5 and the page holds options 20
// to 24.
void CharacterAssetManager::InitiateWearableList(const std::string& category) {
  // Restored on each call, because the clamp below may have shortened count for an earlier last
  // page, and that short length would otherwise carry over.
  count = PageSize;
  // Cleared before the lookup, so an unknown category leaves no lists from the previous one;
  // startIndex and totalAssets then keep their old values.
  wearableLists.clear();
  CatalogueCategory* row = Find(category);
  if (!row) return;
  std::vector<WearableAsset*> all = row->options();
  const int size = static_cast<int>(all.size());
  // The upper bound is size itself, so a start beyond the end gives an empty page: with 25
  // options, 40 becomes 25 and count becomes 0. It also keeps size - startIndex from going
  // negative, which std::clamp needs for its bounds in the count step.
  startIndex = std::clamp(startIndex, 0, size);
  totalAssets = size;
  count = std::clamp(count, 0, size - startIndex);
  // Both clamps together keep this range inside the vector, even when the category has no options.
  SetPage(*row, std::vector<WearableAsset*>(all.begin() + startIndex, all.begin() + startIndex + count));
}

// An unlisted key gets a fresh empty list rather than null, so a caller can loop over the result
// without a special case. The seven keys still have rows in the table, so their pages and option
// counts work as for other categories.
ButtonListRef CharacterAssetManager::GetWearableCategorySceneObjects(const std::string& category) {
  const bool unlisted = std::find(std::begin(UnlistedKeys), std::end(UnlistedKeys), category) != std::end(UnlistedKeys);
  if (unlisted) return std::make_shared<ButtonList>();
  return CharacterAssetManagerBase::GetWearableCategorySceneObjects(category);
}

// Counts the working list, meaning the options that passed the check plus merged pack options, not
// the raw content list and not the current page. An unknown category counts as 0.
int CharacterAssetManager::OptionCount(const std::string& category) {
  CatalogueCategory* row = Find(category);
  return row ? static_cast<int>(row->options().size()) : 0;
}

}  // namespace Common::Scripts::CharacterCreator
