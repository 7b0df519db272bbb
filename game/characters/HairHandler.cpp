#include "game/characters/HairHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void HairHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, foreHair);
  ENGINE_FIELD(v, backHair);
}

void HairHandler::SetHairColor(engine::Color color) {
  if (engine::SpriteRenderer* fore = foreHair.Get()) fore->SetColor(color);
  if (engine::SpriteRenderer* back = backHair.Get()) back->SetColor(color);
}

engine::Color HairHandler::GetHairColor() const {
  const engine::SpriteRenderer* fore = foreHair.Get();
  return fore ? fore->GetColor() : engine::Color::White();
}

}  // namespace Core::Entities::Character_2
