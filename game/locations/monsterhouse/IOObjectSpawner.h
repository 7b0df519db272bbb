#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Fablewick::DidivurAvuvo {

// An object spawner (id 2051, never dragged): each tap makes a new object on it.
class IOObjectSpawner : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> spawnObject;  // the template, carrying an object; none: logged, nothing made

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
};

}  // namespace Fablewick::DidivurAvuvo
