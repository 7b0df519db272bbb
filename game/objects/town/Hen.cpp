/*
 * Sets a hen up as a pet on top of IOSimple, which still decides what happens at each place the
 * hen is offered to.
 */
#include "game/objects/town/Hen.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

void Hen::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, eggCount);
  ENGINE_FIELD(v, henAnimation);
}

void Hen::Init() {
  IOSimple::Init();
  id = Core::ID::PET;
  onReleaseFilter.AddInteractors({Core::ID::BIG_JAR, Core::ID::COUNTER_SURFACE});
  // This replaces any egg count read from the content before set-up.
  eggCount = 5;
}

bool Hen::OnHandleInteractor(Core::Entities::IEntity* entity) {
  if (entity) GetWorld().GetLog().Info(entity->Owner().Name());
  return IOSimple::OnHandleInteractor(entity);
}

ENGINE_REGISTER_TYPE(Hen, "Hen");
