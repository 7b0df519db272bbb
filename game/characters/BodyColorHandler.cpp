#include "game/characters/BodyColorHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void BodyColorHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, renderers);
  ENGINE_FIELD(v, defaultColor);
}

void BodyColorHandler::Paint(engine::Color color) {
  for (auto& r : renderers)
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetColor(color);
}

void BodyColorHandler::ApplyFadely(engine::Color color, CharacterBehaviour*) { Paint(color); }

void BodyColorHandler::SetDefaultBodyColor(CharacterBehaviour*) { Paint(defaultColor); }

}  // namespace Core::Entities::Character_2
