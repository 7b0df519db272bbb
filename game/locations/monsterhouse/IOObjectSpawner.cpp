/*
 * Makes a copy of a template on each tap and places it on the spawner as a child that shares its
 * interactive system. A tap counts as handled whether or not an object came out.
 */
#include "game/locations/monsterhouse/IOObjectSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

void IOObjectSpawner::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, spawnObject);
}

void IOObjectSpawner::Init() {
  id = DidivurAvuvo_ID::OBJECT_SPAWNER;
  isStatic = true;
}

bool IOObjectSpawner::OnTap(engine::Vec2, int) {
  engine::SceneObject* templ = spawnObject.Get();
  engine::SceneObject* copy = templ ? GetWorld().Instantiate(*templ, &Owner()) : nullptr;
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  // Covers both a missing template and a copy without an IObject; such a copy is destroyed so that
  // it does not stay in the scene.
  if (!made) {
    GetWorld().GetLog().Warningf("{}: no object to make", Owner().Name());
    if (copy) GetWorld().Destroy(copy);
    return true;
  }
  made->SetParent(this);
  // The position is local, so it is set after the parent: zero then means the spawner's own
  // origin.
  made->SetLocalPosition({0, 0, 0});
  made->SetISystem(GetISystem());
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOObjectSpawner, "IOObjectSpawner");
