#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"
#include "game/characters/SkinTint.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the body's skin colour, saved as a colour text under "bodyColorHandler" in
// its own object. The skin is ten fixed renderers (arms, legs, torso, head, nose, horns, beard);
// fades start from the nose's colour, and the colour the nose shows at Init is the one
// SetDefaultBodyColor returns to. A saved text that does not parse keeps the colour shown (there
// is no fallback).
class BodyColorHandler : public SkinHandler, public SkinTint {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LeftArm, RightArm;  // the upper arms' skin; none
  engine::Ref<engine::SpriteRenderer> LeftLeg, RightLeg;  // the legs' skin; none
  engine::Ref<engine::SpriteRenderer> Torso, head;        // the torso's and the head's skin; none
  engine::Ref<engine::SpriteRenderer> nose;               // the nose: the fades' start and the default colour; none
  engine::Ref<engine::SpriteRenderer> RHorn, LHorn;       // the horns, skin-coloured too; none
  engine::Ref<engine::SpriteRenderer> Beard;              // the beard, skin-coloured too; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Builds the skin list anew and takes the nose's colour as the default.
  void Init(CharacterBehaviour* owner) override;
  void FromJSON(const nlohmann::json& node) override;

  // Appends the ten skin renderers to the skin list.
  void AddAllElements() override;

 protected:
  engine::SpriteRenderer* Reference() const override;
  void RecordTint(const std::string& colorText) override;
};

}  // namespace Core::Entities::Character_2
