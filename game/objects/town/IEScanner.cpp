/*
 * Places each object through the shelf's HandleInteractee and then plays the scan; the shelf's
 * lower-edge test is not applied, so objects let go below the scanner are taken too.
 */
#include "game/objects/town/IEScanner.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEScanner, "IEScanner");

void IEScanner::VisitFields(engine::FieldVisitor& v) {
  IEShelf::VisitFields(v);
  ENGINE_FIELD(v, scanningAnim);
}

bool IEScanner::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  // A rebuilt object already stands where it was saved, so it is not moved and no scan plays.
  if (Restoring()) {
    interactee->SetParent(this);
    return true;
  }
  HandleInteractee(interactee);
  if (engine::SceneObject* scan = scanningAnim.Get())
    if (auto* animator = scan->GetComponent<engine::Animator>()) animator->Play("anim0");
  return true;
}

}  // namespace Core::Entities
