/*
 * Runs the catalogue side of the creator: a category key is looked up in the table from
 * Categories(), its options become the page in wearableLists, and buttons are made from that page.
 * Init has to run first, since it fills the working lists the pages are taken from. Then
 * InitiateWearableList builds the page, InstantiateCategoryObjects adds the buttons, and
 * FindWearableAsset turns a pressed button back into its option by position. The page and the
 * category row share one button list, and that shared identity ties a button to its page.
 */
#include "game/palette/creators/CharacterAssetManagerBase.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/storage/AssetLoader.h"

namespace Common::Scripts::CharacterCreator {

namespace {
engine::Log* CurrentLog() {
  engine::World* world = engine::World::Current();
  return world ? &world->GetLog() : nullptr;
}
}  // namespace

void CharacterAssetManagerBase::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, newPack);
  ENGINE_FIELD(v, wearablePacks);
  ENGINE_FIELD(v, selectedCategory);
  ENGINE_FIELD(v, unselectedCategory);
  ENGINE_FIELD(v, selectedIconColor);
  ENGINE_FIELD(v, unSelectedIconColor);
}

void CharacterAssetManagerBase::SetCharacter(Core::Entities::Character_2::CharacterBehaviour* dressed) {
  character.Reset(dressed);
}

void CharacterAssetManagerBase::InstantiateCategoryObjects(const std::string& category, engine::SceneObject* parent) {
  // InitiateWearableList must have built this key's page before; a key missing from the map is
  // logged and no event is raised.
  auto it = wearableLists.find(category);
  if (it == wearableLists.end()) {
    if (engine::Log* log = CurrentLog()) log->Error(category + ": Part Not Present");
    return;
  }
  WearableList& page = it->second;
  if (!page.wearables) page.wearables = std::make_shared<ButtonList>();
  for (WearableAsset* option : page.wearableAssets)
    if (option) option->InstantiateSceneObject(page.template_.Get(), *page.wearables, parent);
  if (!OnItemsCategoryInstantiated.Empty()) OnItemsCategoryInstantiated.Invoke(category);
}

WearableAsset* CharacterAssetManagerBase::FindWearableAsset(const engine::SceneObject* button,
                                                            const ButtonList& buttons) const {
  for (const auto& [key, page] : wearableLists) {
    // Lists are compared by address, not by content. SetPage makes a new list for each page, so a
    // list kept from an earlier page matches nothing.
    if (page.wearables.get() != &buttons) continue;
    auto found = std::find_if(buttons.begin(), buttons.end(), [button](const auto& b) { return b.Get() == button; });
    if (found == buttons.end()) continue;
    // The button's position is used as the option's position: the third button in the list stands
    // for wearableAssets[2]. Buttons must therefore be added in page order.
    const size_t index = static_cast<size_t>(found - buttons.begin());
    if (index < page.wearableAssets.size()) return page.wearableAssets[index];
  }
  return nullptr;
}

void CharacterAssetManagerBase::ReportWrongKind(const WearableAsset& option) const {
  if (engine::Log* log = CurrentLog())
    log->Errorf("{}: option '{}' is not of the kind its category applies", Name(), option.identifier);
}

bool CharacterAssetManagerBase::IsUsable(const WearableAsset& option, std::string_view category) const {
  AssetLoader* loader = AssetLoader::Instance();
  if (!loader || loader->managers.empty()) return true;  // nothing to check against yet
  for (const std::string* guid : option.Guids()) {
    // An empty guid or "none" means no asset is named, so there is nothing to look up. One unknown
    // guid is enough to reject the option.
    if (guid->empty() || *guid == "none" || loader->GetPath(*guid, "guid")) continue;
    if (engine::Log* log = CurrentLog())
      log->Warningf("{}: option '{}' names the unknown asset '{}'; left out", category, option.identifier, *guid);
    return false;
  }
  return true;
}

void CharacterAssetManagerBase::Init() {
  std::vector<CatalogueCategory>& categories = Categories();
  // Rows are reset before any merging, so a repeated Init does not add the packs' options a second
  // time.
  for (auto& category : categories) category.reset();
  if (!MergesPacks()) return;
  // Packs form the outer loop, so within a category the options of an earlier pack precede those
  // of a later one. Rows without a mergePack are passed over.
  for (WearableAssetPack* pack : PacksInMergeOrder())
    for (auto& category : categories)
      if (category.mergePack) category.mergePack(*pack);
}

void CharacterAssetManagerBase::InitiateWearableList(const std::string& category) {
  // Clearing comes before the lookup, so an unknown key leaves the map empty instead of keeping
  // the previous page.
  wearableLists.clear();
  if (CatalogueCategory* row = Find(category)) SetPage(*row, row->options());
}

ButtonListRef CharacterAssetManagerBase::GetWearableCategorySceneObjects(const std::string& category) {
  CatalogueCategory* row = Find(category);
  if (!row) return std::make_shared<ButtonList>();
  // The new list is stored in the row, so later callers get the same one.
  if (!*row->buttons) *row->buttons = std::make_shared<ButtonList>();
  return *row->buttons;
}

std::vector<std::string> CharacterAssetManagerBase::CategoryKeys() {
  std::vector<std::string> keys;
  for (const auto& row : Categories()) keys.push_back(row.key);
  return keys;
}

CatalogueCategory* CharacterAssetManagerBase::Find(std::string_view key) {
  for (auto& category : Categories())
    if (category.key == key) return &category;
  return nullptr;
}

void CharacterAssetManagerBase::SetPage(CatalogueCategory& category, std::vector<WearableAsset*> page) {
  *category.buttons = std::make_shared<ButtonList>();
  // The page receives the very list the row holds; buttons added through the page are then visible
  // through GetWearableCategorySceneObjects.
  wearableLists[category.key] = WearableList(std::move(page), *category.buttons, *category.buttonTemplate);
}

// Two passes keep the list order inside both groups: with newPack 2 and product names 1, 2, 3, 2
// the result is 2, 2, 1, 3. The pointers lead into wearablePacks and must not outlive a change to
// that vector.
std::vector<WearableAssetPack*> CharacterAssetManagerBase::PacksInMergeOrder() {
  std::vector<WearableAssetPack*> ordered;
  for (auto& pack : wearablePacks)
    if (pack.productName == newPack) ordered.push_back(&pack);
  for (auto& pack : wearablePacks)
    if (pack.productName != newPack) ordered.push_back(&pack);
  return ordered;
}

}  // namespace Common::Scripts::CharacterCreator
