#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/core/scenes/IslandNames.h"

namespace Core::Systems::TelePort {

// One destination of a teleporter.
struct ScenesList {
  // Content fields (keys as named):
  std::string sceneName;                       // the scene to open; default ""
  IslandNames islandName = IslandNames::None;  // its world; default -1 None

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, sceneName);
    ENGINE_FIELD(v, islandName);
  }
};

}  // namespace Core::Systems::TelePort
