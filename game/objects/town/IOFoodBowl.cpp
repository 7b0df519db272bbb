/*
 * Seats hens around a bowl and keeps them eating until they leave. A dropped hen and a hen rebuilt
 * from a record both pass through Feed, which lists the hen, turns it, sends it to the place
 * computed by GetPosition and starts its animation. The hen must already be a child of the bowl,
 * since that place is in the bowl's coordinates. OnChildRemoved reverses the list entry, scale and
 * animation.
 */
#include "game/objects/town/IOFoodBowl.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/objects/town/Hen.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOFoodBowl::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, food);
  ENGINE_FIELD(v, moveSpeed);
  ENGINE_FIELD(v, radius);
}

void IOFoodBowl::Init() {
  id = Core::ID::BIG_JAR;
  centre = transform().InverseTransformPoint(transform().Position());
}

bool IOFoodBowl::OnHandleInteractee(IObject* interactee) {
  auto* hen = dynamic_cast<Hen*>(interactee);
  if (!hen) return IObject::OnHandleInteractee(interactee);
  GetWorld().GetLog().Info(hen->Owner().Name());
  hen->SetParent(this);
  Feed(*hen);
  return true;
}

// The argument must be a Hen, because the cast at the end is unchecked; both callers test the type
// first.
void IOFoodBowl::Feed(IObject& hen) {
  bool known = false;
  // A hen already listed is not added again, so feeding it twice leaves one entry.
  for (const auto& h : hens) known = known || h.Get() == &hen;
  if (!known) hens.emplace_back(&hen);
  // A hen to the right of the bowl is mirrored to face it; one on the left keeps its scale.
  if (hen.Position().x > transform().Position().x) hen.SetLocalScaleLerped({-1, 1, 1});
  const engine::Vec3 target = GetPosition(hen);
  // The step is fixed from the current frame: at 1/60 second and moveSpeed 1 it is about 0.017.
  const float step = static_cast<float>(GetWorld().DeltaTime()) * moveSpeed;
  hen.MoveTo(target, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, step, std::nullopt), true);
  if (engine::Animator* anim = static_cast<Hen&>(hen).henAnimation.Get()) anim->Play("Eat");
}

engine::Vec3 IOFoodBowl::GetPosition(IObject& hen) {
  // The offset is scaled to the radius in the plane. With the centre at (0, 0) and radius 1, a hen
  // at (3, 4) has length 5 and goes to (0.6, 0.8, -4).
  const engine::Vec3 at = transform().InverseTransformPoint(hen.Position());
  const float dx = at.x - centre.x, dy = at.y - centre.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A hen at the very centre has no side to eat from; it takes the left one.
  movePosition = length > 0 ? engine::Vec3{centre.x + dx / length * radius, centre.y + dy / length * radius, -4}
                            : engine::Vec3{centre.x - radius, centre.y, -4};
  GetWorld().GetLog().Infof("{} {} {} {} {} {} {} {} {}", at.x, at.y, at.z, centre.x, centre.y, centre.z, movePosition.x,
                            movePosition.y, movePosition.z);
  return movePosition;
}

void IOFoodBowl::OnChildRemoved(IEntity* child) {
  IObject::OnChildRemoved(child);
  auto* hen = dynamic_cast<Hen*>(child);
  if (!hen) return;
  if (engine::Animator* anim = hen->henAnimation.Get()) anim->Play("Idle");
  // References to hens that no longer exist are dropped in the same pass.
  std::erase_if(hens, [hen](const engine::Ref<IObject>& h) { return !h || h.Get() == hen; });
  hen->SetLocalScale({1, 1, 1});
}

nlohmann::ordered_json IOFoodBowl::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  std::vector<engine::Ref<IObject>> held;
  // The direct children are read instead of hens, so held objects of other kinds are saved too.
  for (int i = 0; i < transform().ChildCount(); ++i)
    if (auto* object = transform().Child(i)->Owner().GetComponent<IObject>()) held.emplace_back(object);
  node["children"] = Core::Entities::HeldRecords::Write(*this, held);
  return node;
}

void IOFoodBowl::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  Core::Entities::HeldRecords::Read(*this, node, [this](IObject& object) {
    // An object that already has the bowl as its parent is not attached a second time.
    if (object.Parent() != this) object.SetParent(this);
    if (dynamic_cast<Hen*>(&object)) Feed(object);
  });
}

ENGINE_REGISTER_TYPE(IOFoodBowl, "IOFoodBowl");
