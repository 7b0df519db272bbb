#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/palette/creators/InSceneCharacterCreator.h"

namespace engine {
class Animator;
class Canvas;
class RectTransform;
class Sprite;
class Transform;
}
namespace Core::Systems::Palette {
class CharacterPalette;
}

namespace Character::Creator {

// The two-legged pet creator of a play scene: the monster categories plus one-sided hands and legs.
// Its save sends the new character off into the opened palette (custom characters) and offers the
// rate prompt; mouth and nose options show its character's face behind their pictures.
class PetTwoLeggedCharacterCreator : public InSceneCharacterCreator {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Canvas> mainCanvas;               // sized to the hub camera by SetCanvasWidth; none
  engine::Ref<engine::Animator> spawnanimation;         // kept, not played; none
  engine::Ref<engine::RectTransform> bodySubCatagory, faceSubCatagory, itemsSubCatagory, werableSubCatagory;  // kept; none
  engine::Ref<engine::RectTransform> parentCategory;    // becomes the sub-category panel; none
  engine::Ref<Core::Systems::Palette::CharacterPalette> characterPalette;  // kept, not read; none
  engine::Ref<engine::SceneObject> CancelButton;        // hidden by ClosePalette; none
  int current = 0;                                      // kept, not read; 0
  float camOffsetY = 0;                                 // kept, not read; 0

  // Run-time state:
  bool IspaletteInVisible = true;     // false from the save press until the send-off ends
  engine::Ref<engine::Sprite> lastSelectedBg;  // the marked tab background's own sprite

  void VisitFields(engine::FieldVisitor& v) override;
  // The in-scene start; the mouth and nose options then show this character's face.
  void OnStart() override;
  void OnDestroy() override;
  // Logs "GreenButtonClicked", saves, offers the rate prompt and sends the new character off.
  void GreenButtonClicked() override;
  // Only the tab's background is marked; the icon colours stay.
  void ToggleSelectedItemUI(engine::SceneObject* categoryButton) override;

  void ToggleCCSubCategory(bool shouldToggle);
  void SetCanvasWidth();
  engine::Vec3 UpdateCamera(engine::Vec3 position);
  void ClosePalette();
  void interactableSelectedObjects(engine::SceneObject* content, bool status);
  void RemoveChildrenCatagory(engine::SceneObject* parent);

 protected:
  Table BuildTable() override;
  void OnSwatchOption(engine::Image* swatch) override;

 private:
  engine::Routine spawnChar();
  // spawnChar waits at most this long for the custom tab's first batch to show.
  static constexpr double kHandOverWaitSeconds = 3;
  static bool ShowsABatch();
};

}  // namespace Character::Creator
