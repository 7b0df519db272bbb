#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

namespace runner {

// The state of every loaded scene (the persistent one last, when it holds anything):
//   {"frame", "time", "activeScene", "scenes": [{"name", "buildIndex", "objects": [
//     {"name", "path", "parent" (path or null), "active", "position" (world), "components":
//       [{"type", "enabled", "fields": {...}}]}]}]}
// Objects are listed depth-first in hierarchy order; fields are written through each component's
// VisitFields, references as {"ref": "object path"} or {"asset": "path"}.
nlohmann::ordered_json DumpSceneState(engine::World& world);

}  // namespace runner
