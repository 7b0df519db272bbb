/*
 * Registers two props that differ from the ordinary one only in the skin fields they expose to the
 * content.
 */
#include "game/bases/town/SkinProps.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(ChangeSkinTexture, "ChangeSkinTexture");
ENGINE_REGISTER_TYPE(IOChangeSkinColor, "IOChangeSkinColor");

void ChangeSkinTexture::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, texturedMaterial);
  ENGINE_FIELD(v, texture);
}

void IOChangeSkinColor::VisitFields(engine::FieldVisitor& v) {
  // Leaving out the base call would drop the ordinary prop's own fields from the visit.
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, skinColor);
}

}  // namespace Core::Entities
