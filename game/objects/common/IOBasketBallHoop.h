#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A basketball hoop (entity id 5045): a ball let go within its rim arcs over it, the net plays,
// the ball drops through and, a second later, is thrown away as its own kind decides (a prop comes
// back at its start). A ball still in the hoop is saved in its record under "child".
class IOBasketBallHoop : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 heightOffset;  // half the lift added to the arc, local units; (0, 0, 0)
  float fallHeight = 0;       // local units the ball moves up after the arc (negative: down); 0
  engine::Ref<engine::Animator> animator;  // plays "anim1" as the ball goes through; none

  // Run-time state:
  engine::Ref<IObject> ball;        // the ball going through
  engine::RoutineHandle swallowing;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A ball within its left and right edges is taken and goes through, one at a time; true when
  // taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // A leaving ball gets its scale back and its run through the hoop ends.
  void OnChildRemoved(IEntity* removed) override;
  // The object record with "name" and, while a ball goes through, "child": the ball's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved ball is rebuilt and let go where it was; a damaged record is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

  // Spherical interpolation of two points about the origin (angle and length), t clamped to 0..1.
  static engine::Vec3 Slerp(engine::Vec3 from, engine::Vec3 to, float t);

 private:
  engine::Routine Swallow(engine::Ref<IObject> taken);
};

}  // namespace Core::Entities
