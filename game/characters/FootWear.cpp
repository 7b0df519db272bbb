/*
 * Sets the shoes up as a worn item for a character and exposes the two foot renderers whose
 * sprites the foot slot copies.
 */
#include "game/characters/FootWear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(FootWear, "FootWear");

void FootWear::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
}

void FootWear::Init() {
  using ID = Core::ID;
  InitWorn(ID::FOOT_WEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER}, OrderReset::Never, StaysOn::Nothing, false);
}
