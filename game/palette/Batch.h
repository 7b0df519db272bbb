#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace Core::Systems::Palette {

class BatchPaletteContent;
class CharacterDatabase;
class CharacterPalette;
class PaletteObject;
class PalettePlaceHolder;

// One page of the palette strip: a slot per GUID, each a placeholder until the batch is loaded,
// then the characters themselves. Only the shown batch holds characters.
class Batch : public engine::Component {
 public:
  // Content fields (keys as named):
  float scaleFactor = 0.6f;  // uniform local scale of a placeholder; default 0.6
  float gap = 4;             // distance between slot centres, world units; default 4
  float restLine = -2.14f;   // local y on which every slot's bottom rests; default -2.14
  float zOrder = 0;          // local z of the slots; default 0

  // Run-time state:
  engine::Ref<CharacterPalette> palette;
  engine::Ref<BatchPaletteContent> content;
  std::vector<engine::Ref<PaletteObject>> paletteObjects;  // the slots, left to right
  bool IsLoaded = false;
  int characterContain = 0;  // slots when made; entries left when last unloaded

  void VisitFields(engine::FieldVisitor& v) override;

  void Init(const std::vector<std::string>& guids, CharacterPalette* owner, BatchPaletteContent* strip);
  PalettePlaceHolder* GetPlaceHolder(const std::string& guid);
  float Width() const { return gap * (static_cast<float>(paletteObjects.size()) + 1); }
  void UpdatePositions(bool lerp);
  // Replaces the placeholders by their characters in random order, 0.1 s apart.
  static engine::Routine Load(engine::Ref<Batch> batch, CharacterDatabase* database);
  // 0..n-1 shuffled by n..2n-1 random swaps.
  std::vector<int> GetRandomOrder(int n);
  // Takes the character into the batch unless it stands in the scene.
  bool AddObjectInBatch(PaletteObject* character);
  // Unloads the characters (each saves its record); without dispose placeholders take their slots,
  // with dispose the batch is destroyed.
  void Unload(bool dispose);
  // The first loaded character whose touch box holds the point; placeholders are never picked.
  PaletteObject* GetDragCharacter(engine::Vec2 point);
  void RemoveObjectFromBatch(PaletteObject* character);
  // Takes the character back into the slot its x falls in.
  void OnCharacterDropped(PaletteObject* character);
  std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
  int Count() const { return static_cast<int>(paletteObjects.size()); }

 private:
  void PutInSlot(PaletteObject* character);
};

}  // namespace Core::Systems::Palette
