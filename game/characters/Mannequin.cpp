#include "game/characters/Mannequin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(Mannequin, "Mannequin");

void Mannequin::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, RightHand);
  ENGINE_FIELD(v, LeftHand);
  ENGINE_FIELD(v, shirt);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
}

}  // namespace Core::Entities::Character_2::Wearable
