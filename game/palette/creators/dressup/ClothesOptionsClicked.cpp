/*
 * Adds one number to the content fields of a scene object that has no behaviour of its own.
 */
#include "game/palette/creators/dressup/ClothesOptionsClicked.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(ClothesOptionsClicked, "ClothesOptionsClicked");

void ClothesOptionsClicked::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, count);
}

}  // namespace DressUp
