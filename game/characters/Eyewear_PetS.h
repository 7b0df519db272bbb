#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/EyeWear.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
}
namespace Core::Entities {
class PuzzlePiece_BP;
}

// Puzzle glasses: put on a character with puzzleHighlight set, they dim the screen and light up
// the scene's puzzle pieces and their slots; taken off, pieces and slots go back to normal.
class Eyewear_PetS : public Core::Entities::Character_2::Wearable::EyeWear {
 public:
  static constexpr const char* OverlayName = "Sprite";
  static constexpr float OverlayScale = 2.02405f;
  static constexpr engine::Color OverlayColor{0.4433962f, 0.4433962f, 0.4433962f, 1};

  // Content fields (keys as named):
  bool puzzleHighlight = false;                 // worn by a character, the glasses light the puzzle; false
  engine::Ref<engine::Material> defaultmat;     // the pieces' material when not lit; none: the default sprite material
  engine::Ref<engine::Material> highlightMat;   // the pieces' material while lit; none: the default sprite material
  engine::Ref<engine::Sprite> alphaSprite;      // the dimming overlay's sprite when the glasses make it; none
  engine::Ref<engine::SpriteRenderer> ToChangeSprite;  // the dimming overlay; none: made under the main camera

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> ObjectsToHighlight;  // the pieces' renderers
  std::vector<engine::Ref<engine::SpriteRenderer>> slots;               // the slots' renderers, paired by index
  std::vector<engine::Ref<Core::Entities::PuzzlePiece_BP>> pieces;      // the scene's pieces, found once

  void VisitFields(engine::FieldVisitor& v) override;
  // As glasses; the lists start empty; without an overlay one is made, hidden, under the main camera.
  void Init() override;
  // Finds the scene's puzzle pieces and slots the first time; lights the puzzle when put on a
  // character with puzzleHighlight set, else puts it back; then the glasses' parenting.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;

  // The overlay shows and fades in; after 0.1 s every piece takes the highlight material at order
  // 1 and its slot shows, fading in.
  engine::Routine HighLightObj();
  // The overlay fades out; every piece takes the default material at order 0 and its slot hides;
  // after 0.1 s the overlay hides.
  engine::Routine DefaultObj();
  // The renderer's alpha rises from 0 by twice the frame time a frame and ends at 1 (a renderer
  // already opaque stays so).
  static engine::Routine FadeIn(engine::Ref<engine::SpriteRenderer> renderer);
  // The renderer's alpha falls from 1 by twice the frame time a frame and ends at 0 (a renderer
  // already clear stays so).
  static engine::Routine FadeOut(engine::Ref<engine::SpriteRenderer> renderer);

 private:
  // Appends the renderer of every puzzle piece and slot of the glasses' scene to the lists.
  void FindPuzzle();
  // Starts a routine of the lighting, kept so that the next change of wearer can stop it.
  void Run(engine::Routine routine);
  // Stops the lighting's routines: a late step of the last change must not undo this one.
  void StopLighting();

  std::vector<engine::RoutineHandle> lighting_;  // the lighting's routines started since the last change
};
