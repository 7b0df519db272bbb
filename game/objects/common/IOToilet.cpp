/*
 * Decides what happens to an object dropped on the toilet and reacts when one leaves. A tissue is
 * dumped and flushed at once, while any other accepted object is placed at the rest point and
 * remembered in child. As long as child is set, further drops are refused, tissues included;
 * OnChildRemoved frees the seat again. Placing, dropping to the foot, saving and restoring go
 * through IOChair's static helpers, so changes there reach the toilet too.
 */
#include "game/objects/common/IOToilet.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/IOTissue.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOToilet::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, characterOnly);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, animator1);
}

void IOToilet::Init() {
  IObject::Init();
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES});
  animator = Owner().GetComponent<engine::Animator>();
  sound1 = Owner().GetComponent<engine::AudioSource>();
}

// Does not read child: the answer comes from the seat helper's own test of this object.
bool IOToilet::IsOccupied() const { return IOChair::HoldsAnyObject(*this); }

bool IOToilet::OnHandleInteractee(IObject* interactee) {
  if (!interactee || child || interactee == this) return false;
  auto* tissue = dynamic_cast<PrincessCastle::IOTissue*>(interactee);
  // Tested before anything is changed, so a refused object leaves the toilet as it was.
  if (characterOnly && !tissue && interactee->id != Core::ID::CHARACTER) return false;
  if (tissue) {
    tissue->OnDump();
    Flush();
    // Returns before child is set, so the seat stays free after a tissue.
    return true;
  }
  IOChair::PlaceAtRestPoint(*this, *interactee, restPoint);
  child = interactee;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("chair occupied");
  return true;
}

bool IOToilet::OnObstructInteractee(IObject* interactee) { return IOChair::DropAtFoot(*this, interactee); }

void IOToilet::Flush() {
  if (engine::Animator* flush = animator1.Get()) flush->Play("PlayFlush");
  if (engine::AudioSource* sound = sound1.Get()) sound->Play();
}

void IOToilet::OnChildRemoved(IEntity* removed) {
  if (!removed) return;
  // Only the remembered object frees the seat; when something else leaves, child is kept.
  if (removed == child.Get()) child.Reset();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("idle");
  Flush();
}

IObject* IOToilet::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IObject::OnPointerDown(point, pointerId);
}

nlohmann::ordered_json IOToilet::ToJSON(nlohmann::ordered_json node) {
  // A node that is null or otherwise no object is replaced by an empty one, so the base and the
  // seat helper both get an object to write into.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  IOChair::WriteSeated(child.Get(), node);
  return node;
}

void IOToilet::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  IOChair::RestoreSeated(*this, node);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOToilet, "IOToilet");
