/*
 * Saves and restores the objects a holder carries, and keeps its held list in step with its
 * routines. Write turns live entries into records; Read has the hub rebuild each record, loads it
 * and leaves the placing to the caller's function. Forget removes entries and their routines in
 * pairs.
 */
#include "game/bases/common/HeldRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/bases/common/IOChair.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities::HeldRecords {

nlohmann::ordered_json Write(IEntity& holder, const std::vector<engine::Ref<IObject>>& held) {
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const auto& entry : held) {
    IObject* object = entry.Get();
    // An entry whose parent has changed is no longer the holder's to save.
    if (!object || object->Parent() != &holder || IOChair::IsCharacter(*object)) continue;
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object() && record.contains("guid")) children.push_back(std::move(record));
  }
  return children;
}

void Read(IEntity& holder, const nlohmann::json& node, const std::function<void(IObject&)>& place) {
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children == node.end()) return;
  engine::Log& log = holder.GetWorld().GetLog();
  Core::Systems::InteractiveSystem* hub = holder.GetISystem();
  if (!children->is_array() || !hub) {
    log.Warningf("{}: the saved \"children\" are no list; nothing is put back", holder.Owner().Name());
    return;
  }
  for (const nlohmann::json& record : *children) {
    IObject* object = record.is_object() ? hub->GenerateIObject(record) : nullptr;
    if (!object) {
      log.Warningf("{}: a saved child is skipped: {}", holder.Owner().Name(), record.dump());
      continue;
    }
    // The hub has already built the object by now, so a refused character must be destroyed, not
    // just skipped.
    if (IOChair::IsCharacter(*object)) {
      log.Warningf("{}: a character saved in it is skipped", holder.Owner().Name());
      object->DestroySceneObject();
      continue;
    }
    // Loaded first, so place receives an object whose saved state is back.
    object->FromJSON(record);
    place(*object);
  }
}

void Forget(std::vector<engine::Ref<IObject>>& held, std::vector<engine::RoutineHandle>& routines,
            engine::Component& holder, const IEntity* leaving) {
  for (std::size_t i = 0; i < held.size();) {
    // The index moves on only past a kept entry, because an erase slides the next one into i. With
    // {A, destroyed, B} and A leaving, i stays 0 for two erases, then passes B.
    if (held[i] && static_cast<const IEntity*>(held[i].Get()) != leaving) {
      ++i;
      continue;
    }
    // routines may be shorter than held; entries past its end have nothing to stop.
    if (i < routines.size()) {
      holder.StopRoutine(routines[i]);
      routines.erase(routines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace Core::Entities::HeldRecords
