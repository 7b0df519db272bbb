#pragma once

#include <vector>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// Puts a typed option list into the form a category page holds.
struct WearableAssetConverter {
  // The same options, in the same order.
  template <class T>
  static std::vector<WearableAsset*> ConvertToWearableAsset(const std::vector<T*>& options) {
    return std::vector<WearableAsset*>(options.begin(), options.end());
  }
};

}  // namespace Character::Creator
