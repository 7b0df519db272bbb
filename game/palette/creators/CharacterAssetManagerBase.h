#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/palette/creators/CatalogueCategory.h"
#include "game/palette/creators/WearableAssetPack.h"
#include "game/palette/creators/WearableList.h"

namespace engine {
class Sprite;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Common::Scripts::CharacterCreator {

using Character::Creator::ButtonList;
using Character::Creator::ButtonListRef;
using Character::Creator::WearableAsset;
using Character::Creator::WearableAssetPack;
using Character::Creator::WearableList;

// The base of the creator catalogues: per category the options that come with the content, the
// page of the category built last (wearableLists) and the mapping of a pressed button back to its
// option. One shared data asset per catalogue: what one creator leaves in it is what the next sees.
class CharacterAssetManagerBase : public DataAssetWithPreBuild {
 public:
  // Content fields (keys as named):
  int newPack = 0;                                 // the pack merged first; 0
  std::vector<WearableAssetPack> wearablePacks;    // extra option sets; none
  engine::Ref<engine::Sprite> selectedCategory;    // background of the selected category tab; none
  engine::Ref<engine::Sprite> unselectedCategory;  // background of the other category tabs; none
  engine::Color selectedIconColor = engine::Color::White();    // icon colour of the selected tab; white
  engine::Color unSelectedIconColor = engine::Color::White();  // icon colour of the other tabs; white

  // Run-time state:
  engine::Event<std::string> OnItemsCategoryInstantiated;  // raised with the key once a page's buttons are made
  std::map<std::string, WearableList> wearableLists;       // the page built last, under its key
  engine::Ref<Core::Entities::Character_2::CharacterBehaviour> character;  // the character being built

  void VisitFields(engine::FieldVisitor& v) override;

  // Builds the working lists from the content and, when the catalogue merges them, the packs;
  // safe to call on every creator start.
  virtual void Init();
  // wearableLists becomes a new map holding the key's page (here the whole working list) with a
  // new empty button list (nothing for a key the catalogue does not hold).
  virtual void InitiateWearableList(const std::string& category);
  // The key's button list (the very list in the page), or a new empty list for an unknown key.
  virtual ButtonListRef GetWearableCategorySceneObjects(const std::string& category);
  // The keys of the category table, in table order.
  std::vector<std::string> CategoryKeys();

  void SetCharacter(Core::Entities::Character_2::CharacterBehaviour* dressed);
  // One button per option of the key's page under parent, in option order, then the event.
  void InstantiateCategoryObjects(const std::string& category, engine::SceneObject* parent);
  // The option behind a button of that very button list, as T; none when nothing matches or the
  // option is of another kind (logged).
  template <class T>
  T* GetWearableAsset(const engine::SceneObject* button, const ButtonList& buttons) const {
    WearableAsset* option = FindWearableAsset(button, buttons);
    T* typed = dynamic_cast<T*>(option);
    if (option && !typed) ReportWrongKind(*option);
    return typed;
  }

 protected:
  // Appends the options that can be shown; an option naming an asset no catalogue knows is logged
  // and left out.
  template <class T>
  void AppendUsable(std::vector<T*>& working, std::vector<T>& options, std::string_view category) const {
    for (T& option : options)
      if (IsUsable(option, category)) working.push_back(&option);
  }
  bool IsUsable(const WearableAsset& option, std::string_view category) const;
  // A category row bound to the catalogue's fields, checking its options with IsUsable.
  template <class T>
  CatalogueCategory Category(std::string key, std::vector<T>& content, std::vector<T> WearableAssetPack::*pack,
                             std::vector<T*>& working, ButtonListRef& buttons, engine::Ref<engine::SceneObject>& templ) {
    return CatalogueCategory::Make(std::move(key), content, pack, working, buttons, templ,
                                   [this](const WearableAsset& option, std::string_view category) { return IsUsable(option, category); });
  }
  // The catalogue's category table, bound to its fields (built once, on first use).
  virtual std::vector<CatalogueCategory>& Categories() = 0;
  // Whether Init merges the packs' options after the content's.
  virtual bool MergesPacks() const { return true; }
  // The key's row, or none.
  CatalogueCategory* Find(std::string_view key);
  // wearableLists becomes a new map holding the page under the row's key, with a new empty button list.
  void SetPage(CatalogueCategory& category, std::vector<WearableAsset*> page);
  // The packs in merge order: those named by newPack first, then the others, each in list order.
  std::vector<WearableAssetPack*> PacksInMergeOrder();

 private:
  WearableAsset* FindWearableAsset(const engine::SceneObject* button, const ButtonList& buttons) const;
  void ReportWrongKind(const WearableAsset& option) const;
};

}  // namespace Common::Scripts::CharacterCreator
