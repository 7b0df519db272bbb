#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/palette/PaletteTab.h"

namespace Core::Systems::Palette {

class CharacterPalette;
class PaletteObject;

// The strip of characters the palette shows: the tab it lists and the characters of the batch
// currently loaded as scene objects.
class BatchPaletteContent : public engine::Component {
 public:
  engine::Ref<CharacterPalette> palette;
  PaletteTab tab;
  std::vector<engine::Ref<PaletteObject>> loadedCharacters;

  void Init(CharacterPalette* owner);
  // Shows the tab's characters; none empties the strip.
  void SetObjects(const PaletteTab* shown);
  // Saves and removes the characters of the loaded batch.
  void UnloadCurrentBatch();
  void UpdatePositions(bool lerp);
  std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
};

}  // namespace Core::Systems::Palette
