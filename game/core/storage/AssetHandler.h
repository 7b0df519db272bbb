#pragma once

#include <string>
#include <vector>

#include "game/core/storage/AssetContainer.h"

// One group of catalogue records (templates, scenes, sprites, sounds, misc), in lookup order.
struct AssetHandler {
  std::string type;
  std::vector<AssetContainer> assetContainers;

  void VisitFields(engine::FieldVisitor& v);
};
