#include "game/characters/Mannequin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(Mannequin, "Mannequin");

void Mannequin::VisitFields(engine::FieldVisitor& v) {
  v.Field("RightHand", RightHand);
  v.Field("LeftHand", LeftHand);
  v.Field("shirt", shirt);
  v.Field("LeftLeg", LeftLeg);
  v.Field("RightLeg", RightLeg);
  v.Field("RFoot", RFoot);
  v.Field("LFoot", LFoot);
}

}  // namespace Core::Entities::Character_2::Wearable
