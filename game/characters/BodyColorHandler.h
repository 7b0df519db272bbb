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
// its own object. A saved text that does not parse keeps the colour shown (there is no fallback).
class BodyColorHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;  // the skin's renderers, the first one the fades start from; none
  engine::Color defaultColor = engine::Color::White();          // the colour SetDefaultBodyColor fades back to; white

  // Run-time state:
  engine::Color bodySkinColor = engine::Color::White();  // the last colour given to SetBodySkinColor; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;

  // bodySkinColor becomes the colour, which is applied.
  void SetBodySkinColor(engine::Color color);
  // Every renderer takes the colour at once; the colour is saved.
  void Apply(engine::Color color);
  // Every renderer fades, on the character's routines, from the first renderer's colour to the
  // colour; the target is saved at once, so a save during the fade keeps it.
  void ApplyFadely(engine::Color color, CharacterBehaviour* owner);
  void SetDefaultBodyColor(CharacterBehaviour* owner);

  // One renderer's fade: from 0.1 of the way, growing by the frame time every 0.1 s, on target
  // once the frame times pass 0.9 and held there until they pass 4.9.
  static engine::Routine Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from, engine::Color to);

 private:
  void Paint(engine::Color color);
};

}  // namespace Core::Entities::Character_2
