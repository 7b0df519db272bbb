#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
}

// The wool shearer: dragged within `radius` of where it stands, it makes a four-legged animal it
// hovers jump, and over a sheep it buzzes and gives a piece of wool for every 1.5 s of hovering.
// Let go, it goes back to its holder and its start.
class WoolShearer : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::BoxCollider2D> areaCollider;  // read by no behaviour
  engine::Ref<engine::Animator> animator;  // "anim1" while held, "anim0" let go; none
  engine::Ref<Core::Entities::IObject> spawnObj;  // the wool template; none: no wool
  float radius = 6;  // how far from its start it may be dragged, world units; 6
  std::string machineSound;  // sound key looped over a sheep; "": silent
  engine::Ref<engine::SceneObject> parentTransform;  // its holder; none: the hub

  // Run-time state:
  std::vector<engine::Ref<engine::Collider2D>> grassColliders;  // 100 slots made at creation; read by no behaviour
  bool isSelected = false;
  engine::Vec3 returnPoint;  // its position at set-up; read by no behaviour
  float hoverTime = 0;  // seconds over the current animal

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void Init() override;
  // While dragged it stays on the circle of `radius` about its start, at depth -45.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  void OnSelected() override;
  void OnReleased() override;
  // Released, then back under its holder and eased to its start.
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  bool OnHover(Core::Entities::IEntity* entity) override;
  void OnHoverExit(Core::Entities::IEntity* entity) override;
  // A piece of wool where the shearer is, dropped on what lies below.
  void SpawnObject();
};
