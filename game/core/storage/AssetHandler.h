#pragma once

#include <string>
#include <vector>

#include "game/core/storage/AssetContainer.h"

// One group of catalogue records (templates, scenes, sprites, sounds, misc), in lookup order.
struct AssetHandler {
  // Content fields (keys as named):
  std::string type;  // the group's label ("templates", "scenes", "sprites", "sounds"...); not read
  std::vector<AssetContainer> assetContainers;  // the group's records, in lookup order

  void VisitFields(engine::FieldVisitor& v);
};
