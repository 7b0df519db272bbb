#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/palette/creators/WearableAssetConverter.h"
#include "game/palette/creators/WearableAssetPack.h"
#include "game/palette/creators/WearableList.h"

namespace Common::Scripts::CharacterCreator {

using Character::Creator::ButtonListRef;
using Character::Creator::WearableAsset;
using Character::Creator::WearableAssetPack;

// One category of a concrete catalogue: its key and the catalogue's fields that serve it (content
// list, pack list, working list, button list, template), bound once so the catalogues walk their
// categories as a table.
struct CatalogueCategory {
  std::string key;
  // The working list becomes the usable content options.
  std::function<void()> reset;
  // Appends the usable options of the pack's list for this category; none: packs are not merged here.
  std::function<void(WearableAssetPack&)> mergePack;
  // The working list as options.
  std::function<std::vector<WearableAsset*>()> options;
  ButtonListRef* buttons = nullptr;
  engine::Ref<engine::SceneObject>* buttonTemplate = nullptr;

  // check: the catalogue's test of an option (unknown assets are left out, logged).
  template <class T, class Check>
  static CatalogueCategory Make(std::string key, std::vector<T>& content, std::vector<T> WearableAssetPack::*pack,
                                std::vector<T*>& working, ButtonListRef& buttons,
                                engine::Ref<engine::SceneObject>& buttonTemplate, Check check) {
    CatalogueCategory row;
    row.key = std::move(key);
    const std::string name = row.key;
    row.reset = [&content, &working, check, name] {
      working.clear();
      for (T& option : content)
        if (check(option, name)) working.push_back(&option);
    };
    if (pack)
      row.mergePack = [pack, &working, check, name](WearableAssetPack& from) {
        for (T& option : from.*pack)
          if (check(option, name)) working.push_back(&option);
      };
    row.options = [&working] { return Character::Creator::WearableAssetConverter::ConvertToWearableAsset(working); };
    row.buttons = &buttons;
    row.buttonTemplate = &buttonTemplate;
    return row;
  }
};

}  // namespace Common::Scripts::CharacterCreator
