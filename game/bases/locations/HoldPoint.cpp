/*
 * Exposes the hanging offset as a content field after the component's own fields and registers the
 * type by name.
 */
#include "game/bases/locations/HoldPoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Fablewick::DidivurAvuvo {

void HoldPoint::VisitFields(engine::FieldVisitor& v) {
  engine::Component::VisitFields(v);
  ENGINE_FIELD(v, holdPoint);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::HoldPoint, "HoldPoint");
