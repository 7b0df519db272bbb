/*
 * Lets objects stand on a table with a depth taken from their height, and saves and rebuilds them
 * as the table's children. A drop passes the kind test, then IEGround's depth step, and only then
 * becomes a child. FromJSON does not go through that drop path itself: it parents each object the
 * hub creates and hands it its record.
 */
#include "game/core/entities/IETableTop.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

bool IETableTop::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  int kind = interactee->id;
  if (kind == Core::ID::CHAIR || kind == Core::ID::CHARACTER || kind == Core::ID::FOUR_LEGGED) return false;
  // Parenting waits for this result, so an object below the table's lower edge keeps its old
  // parent.
  if (!IEGround::OnHandleInteractee(interactee)) return false;
  interactee->SetParent(this);
  return true;
}

nlohmann::ordered_json IETableTop::ToJSON(nlohmann::ordered_json node) {
  GetWorld().GetLog().Info(Owner().Name() + " ToJSON()");
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (IObject* object : Utilities::GetImmediateIEntities<IObject>(transform())) {
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object()) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

void IETableTop::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  for (const nlohmann::json& record : *children) {
    IObject* object = record.is_object() ? hub->GenerateIObject(record) : nullptr;
    // A record the hub cannot turn into an object is skipped, and the rest still load.
    if (!object) continue;
    object->SetParent(this, &transform());
    object->FromJSON(record);
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IETableTop, "IETableTop");
