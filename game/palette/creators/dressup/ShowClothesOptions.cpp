/*
 * Registers the control under its type name and exposes its two content fields to the visitor
 * under their member names.
 */
#include "game/palette/creators/dressup/ShowClothesOptions.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/ClothManager.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(ShowClothesOptions, "ShowClothesOptions");

void ShowClothesOptions::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, manager);
}

}  // namespace DressUp
