/*
 * Builds its category table from the monster rows and plays an animation ahead of the inherited
 * save.
 */
#include "game/palette/creators/MonsterCharacterCreator.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(MonsterCharacterCreator, "MonsterCharacterCreator");

void MonsterCharacterCreator::VisitFields(engine::FieldVisitor& v) {
  InSceneCharacterCreator::VisitFields(v);
  ENGINE_FIELD(v, spawnanimation);
}

void MonsterCharacterCreator::GreenButtonClicked() {
  // The animator is optional: without one only the animation is skipped, and the base handler
  // below still runs.
  if (engine::Animator* machine = spawnanimation.Get()) machine->Play("anim1", 0, 0.0f);
  InSceneCharacterCreator::GreenButtonClicked();
}

InSceneCharacterCreator::Table MonsterCharacterCreator::BuildTable() { return MakeTable(MonsterRows()); }

}  // namespace Character::Creator
