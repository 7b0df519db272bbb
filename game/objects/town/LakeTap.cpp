/*
 * Visits the ordinary prop's fields first and then one particle system reference of its own.
 */
#include "game/objects/town/LakeTap.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

void LakeTap::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, waterTap);
}

ENGINE_REGISTER_TYPE(LakeTap, "LakeTap");
