#pragma once

#include <vector>

#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/palette/IEntityContainer.h"

namespace Core::Systems::Palette {

// The decoration items of one room, by category; the decorate-mode handler holds the room's
// catalogue for the decoration palette.
class SceneCreatorPaletteData : public DataAssetWithPreBuild {
 public:
  using Items = std::vector<IEntityContainer>;

  // Content fields (keys as named): each the room's decoration items of one kind; default none
  Items wallpapers;
  Items floors;
  Items tables;
  Items chairs;
  Items beds;
  Items crockery;
  Items eatables;
  Items toys;
  Items wallDecor;
  Items floorDecor;
  Items cloths;
  Items cupboards;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Systems::Palette
