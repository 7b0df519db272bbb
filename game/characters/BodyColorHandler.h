#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the body's skin colour, saved as a colour text under "bodyColorHandler" in
// its own object. The skin is ten fixed renderers (arms, legs, torso, head, nose, horns, beard);
// fades start from the nose's colour, and the colour the nose shows at Init is the one
// SetDefaultBodyColor returns to. A saved text that does not parse keeps the colour shown (there
// is no fallback).
class BodyColorHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LeftArm, RightArm;  // the upper arms' skin; none
  engine::Ref<engine::SpriteRenderer> LeftLeg, RightLeg;  // the legs' skin; none
  engine::Ref<engine::SpriteRenderer> Torso, head;        // the torso's and the head's skin; none
  engine::Ref<engine::SpriteRenderer> nose;               // the nose: the fades' start and the default colour; none
  engine::Ref<engine::SpriteRenderer> RHorn, LHorn;       // the horns, skin-coloured too; none
  engine::Ref<engine::SpriteRenderer> Beard;              // the beard, skin-coloured too; none

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> allSkin;  // the ten skin renderers in order; empty until first needed
  engine::Color bodySkinColor = engine::Color::White();      // the last colour given to SetBodySkinColor; white
  engine::Color trueSkinColor = engine::Color::White();      // the nose's colour at Init; white

  void VisitFields(engine::FieldVisitor& v) override;
  // Builds the skin list anew and takes the nose's colour as the default.
  void Init(CharacterBehaviour* owner) override;
  void FromJSON(const nlohmann::json& node) override;

  // bodySkinColor becomes the colour, which is applied.
  void SetBodySkinColor(engine::Color color);
  // Every skin renderer takes the colour at once; the colour is saved.
  void Apply(engine::Color color);
  // Every skin renderer fades, on the character's routines and in list order, from the nose's
  // colour at that moment to the colour; the target is saved at once, so a save during the fade
  // keeps it.
  void ApplyFadely(engine::Color color, CharacterBehaviour* owner);
  // Fades back to the nose's colour at Init.
  void SetDefaultBodyColor(CharacterBehaviour* owner);
  // Appends the ten skin renderers to the skin list.
  void AddAllElements();

  // One renderer's fade of its colour, its alpha left as it is: from 0.1 of the way, growing by
  // the frame time every 0.1 s, on target once the frame times pass 0.9 and held there until they
  // pass 4.9. Its first step is taken at once.
  static engine::Routine Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from, engine::Color to);

 private:
  void EnsureSkinList();
  void Paint(engine::Color color);
};

}  // namespace Core::Entities::Character_2
