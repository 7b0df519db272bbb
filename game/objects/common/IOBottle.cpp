/*
 * Tips the bottle between two local rotations as it enters and leaves a character, with the drop
 * animation following along. Init prepares both rotations and finds the animator, so it must run
 * before any hover. Saving puts the rest turn in the record without moving the bottle.
 */
#include "game/objects/common/IOBottle.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/SceneFile.h"

namespace Core::Entities {

void IOBottle::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, rotation);
  ENGINE_FIELD(v, drop);
  ENGINE_FIELD(v, animator);
}

void IOBottle::Init() {
  IOSimple::Init();
  id = Core::ID::BOTTLE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER});
  fromRotation = engine::Quat::Identity();
  toRotation = engine::Quat::Euler(0, 0, rotation);
  // An animator set in the content wins; the search under drop is only the fallback.
  if (!animator)
    if (engine::SceneObject* dropObject = drop.Get()) animator = dropObject->GetComponentInChildren<engine::Animator>(true);
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
}

bool IOBottle::OnHoverEnter(IEntity* entity) {
  if (!entity || entity->id != Core::ID::CHARACTER) return IOSimple::OnHoverEnter(entity);
  GetWorld().GetLog().Info(Owner().Name() + " tips over " + entity->Owner().Name());
  SetLocalRotationLerped(toRotation);
  if (engine::Animator* a = animator.Get()) a->Play("anim1");
  return true;
}

void IOBottle::OnHoverExit(IEntity* entity) {
  SetLocalRotationLerped(fromRotation);
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  IOSimple::OnHoverExit(entity);
}

nlohmann::ordered_json IOBottle::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  WriteRestRotation(*this, fromRotation, node);
  return node;
}

// Static so that other tipping props can share it. The "rot" written here is a world turn, while
// localRest is relative to the parent, hence the product: a bottle caught at 70 degrees with an
// upright rest is written as 0 without a parent, and as 90 under a parent turned 90 about z. A
// record without "rot" gets none.
void IOBottle::WriteRestRotation(IObject& prop, engine::Quat localRest, nlohmann::ordered_json& node) {
  // At rest the object record's own turn stands (it keeps a reopened room's bytes the same).
  if (!node.is_object() || !node.contains("rot") || prop.transform().LocalRotation() == localRest) return;
  const engine::Transform* parent = prop.transform().Parent();
  const engine::Quat rest = parent ? parent->Rotation() * localRest : localRest;
  node["rot"] = Core::Systems::SceneFile::WriteRotation(rest, prop.GetWorld().GetLog());
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBottle, "IOBottle");
