#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A fruit spawner (id 2001) holding one fruit at a time: the first at once, each next one 4 s after
// the last has been taken. A fruit is bound to the scene as it is made, so it can be picked; one
// still on the spawner is not saved (it is no object of the room), so a restore makes one, never two.
class IEFruitSpawner : public Core::Entities::IEntity {
 public:
  static constexpr float RefillDelay = 4;  // seconds from a fruit's leaving to the next

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> spawnObjects;  // the fruit templates; none: nothing made (logged once)
  engine::Vec3 spawnPosition;                                   // local place of a new fruit; (0, 0, 0)

  // Run-time state:
  engine::Ref<engine::Animator> spawnAnimator;  // the animator of the fruit made last; none
  bool spawning = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void OnFrame() override;
  engine::Routine Spawn(float seconds);

 private:
  engine::Ref<engine::SceneObject> lastFruit_;
  bool warned_ = false;
};

}  // namespace Fablewick::DidivurAvuvo
