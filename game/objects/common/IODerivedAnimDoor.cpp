/*
 * Passes a door's opening on to the tap objects in its slots: when an update leaves the door in
 * state 1, the active ones each get a delayed UpdateState of their own.
 */
#include "game/objects/common/IODerivedAnimDoor.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace _Brindlewood::Scripts {

void IODerivedAnimDoor::VisitFields(engine::FieldVisitor& v) {
  IOAnimatedDoor::VisitFields(v);
  ENGINE_FIELD(v, delayTime);
}

void IODerivedAnimDoor::UpdateState() {
  IOAnimatedDoor::UpdateState();
  if (currentState != 1) return;
  for (const auto& slotRef : Slots) {
    engine::SceneObject* slot = slotRef.Get();
    if (!slot) continue;
    for (IODerivedSimpleTap* tap : slot->GetComponentsInChildren<IODerivedSimpleTap>(false)) {
      // The delay outlives this call, so the callback keeps a Ref and skips a tap destroyed before
      // delayTime has passed.
      engine::Ref<IODerivedSimpleTap> woken(tap);
      LateExec(
          [woken] {
            if (IODerivedSimpleTap* t = woken.Get()) t->UpdateState();
          },
          engine::WaitSeconds(delayTime));
    }
  }
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IODerivedSimpleTap, "IODerivedSimpleTap");
ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IODerivedAnimDoor, "IODerivedAnimDoor");
