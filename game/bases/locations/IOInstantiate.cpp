/*
 * Turns a press on a fixed prop into a press on a freshly made object. The press picks a template,
 * instantiates it under the hub's owner, binds it to the hub, announces it and then forwards the
 * same point and pointer id to it.
 */
#include "game/bases/locations/IOInstantiate.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

void IOInstantiate::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, Items);
  ENGINE_FIELD(v, spawnSound);
}

void IOInstantiate::Init() {
  IOSimple::Init();
  isStatic = true;
}

IObject* IOInstantiate::OnPointerDown(engine::Vec2 point, int pointerId) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return nullptr;
  if (Items.empty()) {
    GetWorld().GetLog().Warningf("{}: no templates to dispense", Owner().Name());
    return nullptr;
  }
  PlayOneShot(spawnSound, 1);
  // The index must stay below the list's size: with three templates it is 0, 1 or 2, which is why
  // an empty list has to return earlier.
  IObject* templ = Items[GetWorld().Rand().Range(0, static_cast<int>(Items.size()))].Get();
  if (!templ) {
    GetWorld().GetLog().Warningf("{}: a template to dispense is missing", Owner().Name());
    return nullptr;
  }
  engine::SceneObject* copy =
      GetWorld().Instantiate(templ->Owner(), &hub->Owner(), {point.x, point.y, 0}, engine::Quat::Identity());
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) return nullptr;
  // The hub is set before the event and the forwarded press, so listeners and the copy's own
  // handler find it in place.
  made->SetISystem(hub);
  OnObjectInstantiated.Invoke(made);
  return made->OnPointerDown(point, pointerId);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOInstantiate, "IOInstantiate");
