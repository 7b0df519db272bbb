#include "game/palette/BatchPaletteContent.h"

#include "engine/core/TypeRegistry.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(BatchPaletteContent, "BatchPaletteContent");

void BatchPaletteContent::Init(CharacterPalette* owner) { palette = owner; }

void BatchPaletteContent::SetObjects(const PaletteTab* shown) {
  UnloadCurrentBatch();
  tab = shown ? *shown : PaletteTab{};
}

void BatchPaletteContent::UnloadCurrentBatch() {
  std::vector<engine::Ref<PaletteObject>> batch;
  batch.swap(loadedCharacters);
  for (auto& character : batch)
    if (PaletteObject* object = character.Get()) object->UnloadObject();
}

void BatchPaletteContent::UpdatePositions(bool) {}

std::vector<PaletteObject*> BatchPaletteContent::GetCharactersLoadedInPalette() const {
  std::vector<PaletteObject*> characters;
  for (const auto& character : loadedCharacters)
    if (PaletteObject* object = character.Get()) characters.push_back(object);
  return characters;
}

}  // namespace Core::Systems::Palette
