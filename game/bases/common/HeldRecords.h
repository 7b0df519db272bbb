#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace Core::Entities {

class IEntity;
class IObject;

// The "children" of a holder's record: the holder's room does not write what hangs under it, so
// the holder writes each held object once and rebuilds it on load.
namespace HeldRecords {

// The records of the listed objects still held by the holder; characters are the palette's to
// bring back and objects without a template cannot be rebuilt, so neither is written.
nlohmann::ordered_json Write(IEntity& holder, const std::vector<engine::Ref<IObject>>& held);
// Rebuilds each record of "children" (which lets it go where it was saved), gives it its record
// and hands it to place; records that name no known template, characters and a "children" that
// is no list are logged and skipped.
void Read(IEntity& holder, const nlohmann::json& node, const std::function<void(IObject&)>& place);
// Forgets the leaving object (none: only the destroyed ones) and every held object destroyed where
// it hung, stopping the routine the holder runs for each at the same index.
void Forget(std::vector<engine::Ref<IObject>>& held, std::vector<engine::RoutineHandle>& routines,
            engine::Component& holder, const IEntity* leaving);

}  // namespace HeldRecords

}  // namespace Core::Entities
