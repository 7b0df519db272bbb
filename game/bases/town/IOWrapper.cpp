/*
 * Treats a set of child entities as one object. Initialisation collects them into a list, and
 * saving and loading walk that list in the same order, so a child is known by its position alone.
 * The mode set-up decides whether presses, drags and releases reach the base or are refused.
 */
#include "game/bases/town/IOWrapper.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/interaction/InteractiveSystem.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOWrapper::Init() {
  IObject::Init();
  // Emptied first, so a repeated set-up does not list a child twice.
  entities.clear();
  for (const auto& child : Owner().Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (IEntity* entity = child->GetComponent<IEntity>(); entity && entity->IsActiveAndEnabled())
      entities.emplace_back(entity);
  }
}

void IOWrapper::InitInCreateMode() {
  IObject::InitInCreateMode();
  isPlayMode = false;
  isStatic = false;
}

void IOWrapper::InitInPlayMode() {
  IObject::InitInPlayMode();
  // Follows the base's set-up, so the collider is out of the table when this method ends.
  if (auto* hub = GetISystem()) hub->UnRegisterTouchCollider(TouchCollider());
  isPlayMode = true;
  isStatic = true;
}

IObject* IOWrapper::OnPointerDown(engine::Vec2 point, int pointerId) {
  // In play mode the base is not called, so no drag starts here.
  return isPlayMode ? nullptr : IObject::OnPointerDown(point, pointerId);
}

IObject* IOWrapper::OnPointerDrag(engine::Vec2 point, int pointerId) {
  return isPlayMode ? nullptr : IObject::OnPointerDrag(point, pointerId);
}

IObject* IOWrapper::OnPointerUp(engine::Vec2 point, int pointerId) {
  return isPlayMode ? nullptr : IObject::OnPointerUp(point, pointerId);
}

nlohmann::ordered_json IOWrapper::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(node);
  // A base record that is not an object cannot hold a "children" key and is returned as it is.
  if (!record.is_object()) return record;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (auto& ref : entities) {
    IEntity* entity = ref.Get();
    // An entity destroyed since the set-up leaves an empty reference and writes no record.
    if (!entity) continue;
    GetWorld().GetLog().Info("Calling " + entity->Owner().Name() + " ToJSON()");
    children.push_back(entity->ToJSON(nlohmann::ordered_json::object()));
  }
  record["children"] = std::move(children);
  return record;
}

void IOWrapper::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  if (!node.is_object()) return;
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The shorter list sets the bound: with three records and two entities the third record is
  // ignored.
  for (size_t i = 0; i < children->size() && i < entities.size(); ++i) {
    IEntity* entity = entities[i].Get();
    if (!entity) continue;
    // The hub is set first, so the child reads its record with the hub already bound.
    if (hub) entity->SetISystem(hub);
    entity->FromJSON((*children)[i]);
  }
}

ENGINE_REGISTER_TYPE(IOWrapper, "IOWrapper");
