/*
 * Hands the sleep offset to the field visitor and registers the component type.
 */
#include "game/core/entities/SleepPoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Core {

void SleepPoint::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, sleepPoint); }

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::SleepPoint, "SleepPoint");
