/*
 * Switches a door between two states on a tap and reshapes its touch box to match. Init must run
 * before the first tap, because it records the closed shape that OnTap puts back. Saving collects
 * the records of entities on the direct child objects, and loading hands each record back to the
 * existing child of that name.
 */
#include "game/bases/common/IODoor.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"

namespace Core {

void IODoor::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, OpenColliderOffset);
  ENGINE_FIELD(v, openSize);
}

// The base Init is not called; the filter, animator and state count are set here instead.
void IODoor::Init() {
  if (isStatic) onReleaseFilter.AddInteractors({Core::ID::SIMPLE});
  else
    onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::BOUNDARIES, Core::ID::WALL, Core::ID::GROUNDSURFACE,
                                    Core::ID::CHARACTER_HAND, Core::ID::BASKET});
  if (!animator) animator = Owner().GetComponent<engine::Animator>();
  if (!States.empty()) totalStates = static_cast<int>(States.size());
  // The order in States matters: index 0 is closed and 1 is open. Any other count is logged, Open
  // and Close are not assigned, and set-up goes on.
  if (States.size() == 2) {
    Close = States[0];
    Open = States[1];
  } else {
    GetWorld().GetLog().Error("Incorrect States");
  }
  if (simulateTapOnStart) UpdateState();
  // A touch collider of another shape is left alone, here and in OnTap, so the closed values are
  // used only when they were recorded.
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    CloseColliderOffset = box->Offset();
    closeSize = box->Size();
  }
}

bool IODoor::OnTap(engine::Vec2 point, int) {
  for (const auto& child : children)
    if (Core::Entities::IObject* object = child.Get(); object && object->IsOverlapPoint(point)) return false;
  ++currentState;
  UpdateState();
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    // Chosen after UpdateState, from the value it leaves in currentState: 1 gives the open shape,
    // anything else the closed one.
    box->SetOffset(currentState == 1 ? OpenColliderOffset : CloseColliderOffset);
    box->SetSize(currentState == 1 ? openSize : closeSize);
  }
  return true;
}

// The node passed in is ignored; the record starts from an empty object.
nlohmann::ordered_json IODoor::ToJSON(nlohmann::ordered_json) {
  nlohmann::ordered_json node = IOSimpleTap::ToJSON(nlohmann::ordered_json::object());
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const auto& child : Owner().Children())
    for (Core::Entities::IEntity* entity : child->GetComponents<Core::Entities::IEntity>()) {
      nlohmann::ordered_json record = entity->ToJSON(nlohmann::ordered_json::object());
      if (record.is_object() && !record.empty()) children.push_back(std::move(record));
    }
  node["children"] = std::move(children);
  return node;
}

void IODoor::FromJSON(const nlohmann::json& node) {
  IOSimpleTap::FromJSON(node);
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children == node.end() || !children->is_array()) return;
  for (const nlohmann::json& record : *children) {
    const std::string name = engine::GetString(record, "name", "");
    engine::SceneObject* child = name.empty() ? nullptr : Owner().FindChild(name);
    // Nothing is created on load: a record without a name, or whose name matches no child, is
    // passed over.
    if (!child) continue;
    if (auto* entity = child->GetComponent<Core::Entities::IEntity>()) entity->FromJSON(record);
  }
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IODoor, "IODoor");
