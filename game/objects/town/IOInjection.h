#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// The syringe (id INJECTION 4170): held over a patient it tilts and its liquid runs down to the
// empty mark; an empty syringe stays empty.
class IOInjection : public IOSimple {
 public:
  static constexpr float kInjectingTilt = -60;  // degrees about the view axis while injecting

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> starts, ends;  // the full and the empty mark
  engine::Ref<engine::SceneObject> liquid;        // the plunger's liquid; none: never injects
  // Run-time state:
  engine::Quat toRotation = engine::Quat::AngleAxis(-90, {0, 0, 1});  // the pick-up tilt
  bool isHovering = false, isEmpty = false;
  engine::RoutineHandle injecting, reFilling, syringeBottle;
  engine::Quat initialRotation = engine::Quat::Identity();

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // While held: injects over a patient; away from one a running injection stops with the scene's
  // sounds.
  void IUpdate() override;
  // A pick-up stops a refill and turns the syringe a little toward its pick-up tilt.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // A character or a four-legged animal is a patient: it plays its injection pose.
  bool OnHoverEnter(IEntity* entity) override;
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;
  engine::Routine InjectingSyringe();

 private:
  bool HasLiquidLeft() const;
};

}  // namespace Core::Entities
