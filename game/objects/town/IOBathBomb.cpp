/*
 * Adds to the plain prop a colour field, the pool as a release target, and a step out of the pool
 * ahead of the base release.
 */
#include "game/objects/town/IOBathBomb.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

void IOBathBomb::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, bathbombColor);
}

void IOBathBomb::Init() {
  IOSimple::Init();
  onReleaseFilter.AddInteractors({Core::ID::SWIMMINGPOOL});
}

void IOBathBomb::OnReleased() {
  // Only the pool is let go of here; with another parent the base release runs with that parent
  // still set.
  if (IEntity* holder = Parent(); holder && holder->id == Core::ID::SWIMMINGPOOL) SetParent(nullptr);
  IOSimple::OnReleased();
}

ENGINE_REGISTER_TYPE(IOBathBomb, "IOBathBomb");
