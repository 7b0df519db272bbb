#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// The look handler of the body's skin colour.
// Partial: the colour is set at once rather than faded, and is not yet saved.
class BodyColorHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;  // the skin's renderers; none
  engine::Color defaultColor = engine::Color::White();          // the colour of a fresh character; white

  void VisitFields(engine::FieldVisitor& v) override;
  void ApplyFadely(engine::Color color, CharacterBehaviour* owner);
  void SetDefaultBodyColor(CharacterBehaviour* owner);

 private:
  void Paint(engine::Color color);
};

}  // namespace Core::Entities::Character_2
