#include "game/objects/common/IOSceneSwitch.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOSceneSwitch::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, targetScene);
  ENGINE_FIELD(v, spawnPoint);
  ENGINE_FIELD(v, sendOnDrop);
}

void IOSceneSwitch::Init() {
  isStatic = true;
  parcels.clear();
}

bool IOSceneSwitch::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "Switch") {
    Switch();
    return true;
  }
  if (name == "SendParcel") {
    auto* object = dynamic_cast<engine::SceneObject*>(arg.object);
    IObject* parcel = object ? object->GetComponent<IObject>() : dynamic_cast<IObject*>(arg.object);
    if (parcel) SendParcel(parcel);
    else GetWorld().GetLog().Warningf("{}: \"SendParcel\" names no object to send", Owner().Name());
    return true;
  }
  return IObject::OnMessage(name, arg);
}

bool IOSceneSwitch::OnHandleInteractee(IObject* interactee) {
  if (!sendOnDrop || !targetScene || !interactee || interactee == this) return false;
  SendParcel(interactee);
  // Delivering from inside the object's drop would start its next drop before this one has ended.
  LateExec([this] { Switch(); });
  return true;
}

void IOSceneSwitch::SendParcel(IObject* parcel) {
  if (!parcel || parcel == this) return;
  for (const engine::Ref<IObject>& queued : parcels)
    if (queued.Get() == parcel) return;
  parcels.emplace_back(parcel);
}

void IOSceneSwitch::Switch() {
  Core::Systems::InteractiveSystem* target = targetScene.Get();
  if (!target) {
    if (!parcels.empty())
      GetWorld().GetLog().Warningf("{}: no target part; its {} parcels stay", Owner().Name(), parcels.size());
    return;
  }
  engine::World& world = GetWorld();
  const engine::Vec3 spawn = spawnPoint ? spawnPoint->transform().Position() : target->Owner().transform().Position();
  // The queue is taken first: a parcel's drop may queue another one for the next switch.
  const std::vector<engine::Ref<IObject>> queued = std::exchange(parcels, {});
  for (const engine::Ref<IObject>& ref : queued) {
    IObject* parcel = ref.Get();
    // A parcel thrown away since (the trash hides what it keeps) stays where it went.
    if (!parcel || !parcel->Owner().ActiveInHierarchy()) continue;
    if (parcel->IsSelected()) {
      SendParcel(parcel);
      continue;
    }
    // What held the parcel lets it go first.
    if (parcel->Parent()) parcel->SetParent(nullptr);
    parcel->Owner().SetParent(&target->Owner());
    const float x = spawn.x + static_cast<float>(world.Rand().Range(-2, 1));
    const float y = spawn.y + world.Rand().Range(-2.0f, 2.0f);
    parcel->transform().SetPosition({x, y, 0});
    for (IEntity* entity : parcel->Owner().GetComponentsInChildren<IEntity>())
      if (entity->GetISystem() != target) entity->SetISystem();
    parcel->OnReleased();
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOSceneSwitch, "IOSceneSwitch");
