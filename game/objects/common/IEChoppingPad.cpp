/*
 * Holds one food and ties its cuttable state to being a child of the board. A drop only parents
 * the food and moves it to the base line; the attach and detach hooks do the rest, so a food
 * restored by FromJSON goes through the same hooks as a dropped one. ToJSON and FromJSON use the
 * key "child" for the food's record and must stay in step.
 */
#include "game/objects/common/IEChoppingPad.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

void IEChoppingPad::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, baseline);
  ENGINE_FIELD(v, delay);
}

void IEChoppingPad::Init() { id = Core::ID::CHOPPING_PAD; }

// Any object directly under the board counts, not just food, so a child of another kind also
// blocks a drop.
bool IEChoppingPad::IsOccupied() const {
  for (const auto& c : Owner().Children())
    if (c && c->GetComponent<IObject>()) return true;
  return false;
}

bool IEChoppingPad::OnHandleInteractee(IObject* interactee) {
  auto* food = dynamic_cast<IOEatableAdvanced*>(interactee);
  if (!food || IsOccupied()) return false;
  food->SetParent(this);
  food->MoveTo(baseline, nullptr, true);
  return true;
}

void IEChoppingPad::OnChildAttached(IEntity* child) {
  auto* food = dynamic_cast<IOEatableAdvanced*>(child);
  if (!food) return;
  // A piece that is already cut is not made cuttable again; its own routine runs with the board's
  // delay instead.
  if (food->Cutted()) food->StartRoutine(food->ActiveEatable(delay));
  else food->SetCutable(true);
}

void IEChoppingPad::OnChildRemoved(IEntity* child) {
  if (auto* food = dynamic_cast<IOEatableAdvanced*>(child)) food->SetCutable(false);
}

nlohmann::ordered_json IEChoppingPad::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  // The first child whose record has a "guid" is saved and the search stops there; children
  // without one are passed over.
  for (IObject* food : Utilities::GetImmediateIEntities<IObject>(transform())) {
    nlohmann::ordered_json record = food->ToJSON(nullptr);
    if (record.is_object() && record.contains("guid")) {
      node["child"] = std::move(record);
      break;
    }
  }
  return node;
}

void IEChoppingPad::FromJSON(const nlohmann::json& node) {
  // A node that is not an object yields end() as well, so the single test below covers both a
  // malformed node and an empty board.
  auto saved = node.is_object() ? node.find("child") : node.end();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (saved == node.end() || !hub) return;
  IObject* food = saved->is_object() ? hub->GenerateIObject(*saved) : nullptr;
  if (!food) {
    GetWorld().GetLog().Warningf("{}: the saved food is skipped: {}", Owner().Name(), saved->dump());
    return;
  }
  // The record is applied before the food is attached, so OnChildAttached judges it by its
  // restored state.
  food->FromJSON(*saved);
  food->SetParent(this);
  food->SetLocalPosition(baseline);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEChoppingPad, "IEChoppingPad");
