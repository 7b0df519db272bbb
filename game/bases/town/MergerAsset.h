#pragma once

#include <vector>

#include "game/bases/town/MergeItems.h"
#include "game/core/storage/DataAssetWithPreBuild.h"

// The game-wide merge table; the order of the rows matters: the first match wins.
class MergerAsset : public DataAssetWithPreBuild {
 public:
  // Content fields (keys as named):
  std::vector<MergeItems> mergerItems;  // the rows; the first row matching both kinds wins

  void VisitFields(engine::FieldVisitor& v) override;
};
