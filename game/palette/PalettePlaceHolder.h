#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/palette/PaletteObject.h"

namespace engine {
class Sprite;
}

namespace Core::Systems::Palette {

class CharacterDatabase;

// The silhouette standing in a palette slot until its character is loaded. The slot "EMPTY" (made
// from the silhouette GUID) stays a placeholder and opens the character creator when tapped.
class PalettePlaceHolder : public PaletteObject {
 public:
  static constexpr const char* EMPTY = "EMPTY";

  // Content fields (keys as named):
  engine::Ref<engine::Sprite> silhouette;            // shown by the "EMPTY" slot; default none
  engine::Ref<engine::Sprite> twoLeggedSilhouette;   // stands for a two-legged character; default none
  engine::Ref<engine::Sprite> fourLeggedSilhouette;  // stands for any other character; default none
  std::string guid;                                  // the GUID the slot stands for, or "EMPTY"; default empty

  // Run-time state:
  engine::Ref<PaletteObject> originalObject;  // the character loaded for the slot

  void VisitFields(engine::FieldVisitor& v) override;

  // Shows the silhouette of the placeholder's own kind.
  void ShowKindSilhouette();
  // The slot's character through the database; none for "EMPTY" (which then shows its silhouette)
  // and for a GUID that resolves to nothing.
  PaletteObject* LoadOriginalObject(CharacterDatabase& database);
  // Hides the placeholder at once and destroys it 3 s later; nothing is saved.
  void UnloadObject() override;
  // Never takes a pointer.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // Only the "EMPTY" slot answers: it opens the creator scene.
  bool OnTap(engine::Vec2 point, int pointerId) override;

 private:
  void ShowSprite(engine::Sprite* sprite);
};

}  // namespace Core::Systems::Palette
