/*
 * Follows by plain assignment in the fixed step, without smoothing, so the camera adds no lag of
 * its own; an unset target leaves its position untouched.
 */
#include "game/minigames/hillclimb/HillClimbCamera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

void HillClimbCamera::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, target); }

void HillClimbCamera::OnFixedStep() {
  if (!target) return;
  const engine::Vec3 at = target->transform().Position();
  transform().SetPosition({at.x, at.y, Depth});
}

ENGINE_REGISTER_TYPE(HillClimbCamera, "HillClimbCamera");
