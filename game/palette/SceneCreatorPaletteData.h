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

  // Content fields (keys as named):
  Items wallpapers;  // wall coverings, category "WALLPAPERS"; default none
  Items floors;      // floor coverings, category "FLOORPAPERS"; default none
  Items tables;      // category "TABLES"; default none
  Items chairs;      // category "CHAIRS", the one shown first; default none
  Items beds;        // category "BEDS"; default none
  Items crockery;    // category "CROCKERY"; default none
  Items eatables;    // category "EATABLES"; default none
  Items toys;        // category "TOYS"; default none
  Items wallDecor;   // category "WALLDECOR"; default none
  Items floorDecor;  // category "FLOORDECOR"; default none
  Items cloths;      // category "CLOTHS"; default none
  Items cupboards;   // category "CUPBOARDS"; default none

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Systems::Palette
