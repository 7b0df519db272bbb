#pragma once

#include "game/core/interaction/ISystemHandler.h"

namespace engine {
class FieldVisitor;
}

namespace Core::Systems {

// Play mode: entities get their play-mode initialisation and the camera follows the scroll camera.
class GameSystemHandler : public ISystemHandler {
 public:
  void VisitFields(engine::FieldVisitor&) {}

  engine::Routine OnSceneLoaded(nlohmann::json configuration, nlohmann::json sceneData) override;
  engine::Routine OnSceneUnload(nlohmann::json* data) override;
  // x and y of the scroll camera, depth -50.
  engine::Vec3 UpdateCamera(engine::Vec3 current) override;
  engine::Routine OnEnter(ISystemHandler* previous) override;
  engine::Routine OnExit(ISystemHandler* next) override;
  void InitIEntity(Core::Entities::IEntity* entity) override;
};

}  // namespace Core::Systems
