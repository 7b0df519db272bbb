#pragma once

#include <vector>

#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/objects/town/MergeItems.h"

// The game-wide merge table; the order of the rows matters: the first match wins.
class MergerAsset : public DataAssetWithPreBuild {
 public:
  std::vector<MergeItems> mergerItems;

  void VisitFields(engine::FieldVisitor& v) override;
};
