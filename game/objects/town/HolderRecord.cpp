/*
 * Saves and restores the one object a holder carries, wrapping its record under "child" and
 * leaving the rebuilding to IOChair.
 */
#include "game/objects/town/HolderRecord.h"

#include <nlohmann/json.hpp>

#include "game/bases/common/IOChair.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities::HolderRecord {

nlohmann::ordered_json Write(IObject* held, nlohmann::ordered_json node) {
  if (!held || IOChair::IsCharacter(*held)) return node;
  nlohmann::ordered_json record = held->ToJSON(nullptr);
  // A record without a "guid" could not be rebuilt later, so the caller's node goes back
  // unchanged.
  if (!record.is_object() || !record.contains("guid")) return node;
  return nlohmann::ordered_json{{"child", std::move(record)}};
}

void Read(IObject& holder, const nlohmann::json& node) { IOChair::RestoreSeated(holder, node); }

}  // namespace Core::Entities::HolderRecord
