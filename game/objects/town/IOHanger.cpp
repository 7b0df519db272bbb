/*
 * Holds one piece of body wear at a fixed point and passes touches on to it. The child reference
 * decides everything: a drop needs it empty, a touch needs it filled, saving writes it, and
 * OnChildRemoved frees the place again.
 */
#include "game/objects/town/IOHanger.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "game/characters/BodyWear.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/objects/town/HolderRecord.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOHanger, "IOHanger");

void IOHanger::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, hangPoint);
}

void IOHanger::Init() {
  IObject::Init();
  isStatic = true;
  id = Core::ID::HANGER;
}

bool IOHanger::OnHandleInteractee(IObject* interactee) {
  auto* wear = dynamic_cast<Character_2::Wearable::BodyWear*>(interactee);
  // The id is tested as well as the type, so body wear with another id is refused too.
  if (!wear || wear->id != Core::ID::BODY_WEAR || child) return false;
  wear->SetParent(this);
  wear->MoveTo(hangPoint, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt), true);
  engine::SpriteRenderer* look = wear->_renderer ? wear->_renderer.Get() : wear->GetComponent<engine::SpriteRenderer>();
  // Wear without a hanging picture keeps the sprite it has.
  if (look && wear->hanged) look->sprite = wear->hanged;
  child = wear;
  return true;
}

IObject* IOHanger::OnPointerDown(engine::Vec2 point, int pointerId) {
  IObject* item = child.Get();
  return item ? item->OnPointerDown(point, pointerId) : nullptr;
}

void IOHanger::OnChildRemoved(IEntity* removed) {
  // The removed entity is compared first, so the loss of some other child does not free a hanger
  // that is still in use.
  if (removed && removed == child.Get()) child.Reset();
}

nlohmann::ordered_json IOHanger::ToJSON(nlohmann::ordered_json node) {
  return HolderRecord::Write(child.Get(), std::move(node));
}

void IOHanger::FromJSON(const nlohmann::json& node) { HolderRecord::Read(*this, node); }

}  // namespace Core::Entities
