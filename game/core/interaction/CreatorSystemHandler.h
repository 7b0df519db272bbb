#pragma once

#include "engine/core/Ref.h"
#include "game/core/interaction/ISystemHandler.h"

namespace engine {
class FieldVisitor;
class SceneObject;
}

namespace Core::Systems {

// Decorate mode: entities get their decorate-mode initialisation, the trash area shows, and the back
// action leaves the room.
class CreatorSystemHandler : public ISystemHandler {
 public:
  static constexpr int THUMBNAIL_WIDTH = 500;
  static constexpr int THUMBNAIL_HEIGHT = 500;

  engine::Ref<engine::SceneObject> trash;
  engine::Ref<engine::SceneObject> creatorSwitch;

  void VisitFields(engine::FieldVisitor& v);

  // True from this handler's scene load until its back action.
  bool IsActive() const { return isActive_; }

  engine::Routine OnSceneLoaded(nlohmann::json configuration, nlohmann::json sceneData) override;
  engine::Routine OnSceneUnload(nlohmann::json* data) override;
  engine::Vec3 UpdateCamera(engine::Vec3 current) override;
  engine::Routine OnEnter(ISystemHandler* previous) override;
  engine::Routine OnExit(ISystemHandler* next) override;
  void InitIEntity(Core::Entities::IEntity* entity) override;
  // The decorate mode's back action; true (consumed).
  bool OnBack();

 private:
  bool isActive_ = false;
};

}  // namespace Core::Systems
