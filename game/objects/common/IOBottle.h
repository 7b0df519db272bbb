#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// A bottle (entity id 4129) that tips over a character it is held over and plays its drop
// animation, and rights itself when it leaves.
class IOBottle : public IOSimple {
 public:
  // Content fields (keys as named):
  float rotation = 0;                         // degrees about z it tips to over a character; 0
  engine::Ref<engine::SceneObject> drop;      // the drop animation's object; may be absent
  engine::Ref<engine::Animator> animator;     // plays "anim0" upright, "anim1" tipped; empty: the first under drop

  // Run-time state:
  engine::Quat fromRotation = engine::Quat::Identity();  // upright: no rotation
  engine::Quat toRotation = engine::Quat::Identity();    // tipped: rotation degrees about z

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 4129, characters among its partners, the two rotations; plays "anim0".
  void Init() override;
  // Over a character it tips and plays "anim1" (true); anything else as a prop.
  bool OnHoverEnter(IEntity* entity) override;
  // Leaving any partner it rights itself and plays "anim0".
  void OnHoverExit(IEntity* entity) override;
  // The object record with the bottle upright, even when saved in the middle of a tip.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;

  // The record of a tipping prop written at its rest turn (its parent's turn times the rest one).
  static void WriteRestRotation(IObject& prop, engine::Quat localRest, nlohmann::ordered_json& node);
};

}  // namespace Core::Entities
