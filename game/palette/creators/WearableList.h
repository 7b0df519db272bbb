#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace Character::Creator {

// One built category page: its options, the buttons made from them (button n belongs to option n;
// the very list the catalogue names for the category) and the category's button template.
struct WearableList {
  std::vector<WearableAsset*> wearableAssets;
  ButtonListRef wearables;
  engine::Ref<engine::SceneObject> template_;  // the category's option-button template

  WearableList() = default;
  WearableList(std::vector<WearableAsset*> assets, ButtonListRef buttons, engine::Ref<engine::SceneObject> buttonTemplate)
      : wearableAssets(std::move(assets)), wearables(std::move(buttons)), template_(std::move(buttonTemplate)) {}
};

}  // namespace Character::Creator
