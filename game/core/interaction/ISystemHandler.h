#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace Core::Entities {
class IEntity;
}

namespace Core::Systems {

class InteractiveSystem;

// One mode of an interactive scene, embedded in the hub: how entities are initialised in it, where
// the camera goes, what loads after the scene's objects and what is saved besides them. Its routines
// run on the hub, which runs them to their end.
class ISystemHandler {
 public:
  virtual ~ISystemHandler() = default;

  engine::Ref<InteractiveSystem> iSystem;

  virtual engine::Routine OnSceneLoaded(nlohmann::json configuration, nlohmann::json sceneData) = 0;
  virtual engine::Routine OnSceneUnload(nlohmann::ordered_json* data) = 0;
  virtual engine::Vec3 UpdateCamera(engine::Vec3 current) = 0;
  virtual engine::Routine OnEnter(ISystemHandler* previous) = 0;
  virtual engine::Routine OnExit(ISystemHandler* next) = 0;
  // The old mode's exit, the next mode's entry, then every active entity below the hub is
  // initialised for the next mode.
  virtual engine::Routine SwitchTo(ISystemHandler* next);
  virtual void InitIEntity(Core::Entities::IEntity* entity) = 0;
};

}  // namespace Core::Systems
