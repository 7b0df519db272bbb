/*
 * Hands the rest point's two content values to the field visitor and registers the component type.
 */
#include "game/core/entities/RestPoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Core {

void RestPoint::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, rotationInDegrees);
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::RestPoint, "RestPoint");
