#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class CombinePixel;

// A cell of a 3 x 3 pixel screen: (column, row), each 0 to 2, rows counted from the top.
using PixelCell = std::pair<int, int>;

// A small screen of 3 x 3 pixels, its children in rows of three from the top left. A pattern screen
// switches off 3 pixels that no other pattern screen of the puzzle switched off; a switched-off
// pixel is lighter and carries a marker.
class CombinePixel_Screen : public engine::Component {
 public:
  static constexpr int CellsPerPattern = 3;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> marker;  // the template placed over a switched-off pixel; none: no markers

  // Run-time state:
  engine::Ref<CombinePixel> gameManager;
  std::map<PixelCell, engine::Ref<engine::SpriteRenderer>> pixels;
  std::vector<engine::Ref<engine::SceneObject>> previouslyDisabledPixels;  // the markers shown
  std::vector<PixelCell> disabled;  // the cells switched off, as marked

  void VisitFields(engine::FieldVisitor& v) override;
  // Keeps the game and takes the sprite renderers among the children as the pixels.
  virtual void Init(CombinePixel* game);
  void SetColor(engine::Color color);
  // A pattern screen's part of the puzzle: 3 cells not yet in the game's answer, added to it.
  virtual void CreatePattern();
  // Switches off exactly these cells (the ones this screen has), after clearing its markers.
  void DisablePixels(const std::vector<PixelCell>& cells);

 private:
  std::map<PixelCell, engine::Ref<engine::SceneObject>> markers_;  // each pixel's marker, once made
};
