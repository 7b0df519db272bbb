#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class ParticleSystem;
}
namespace Fablewick::DidivurAvuvo {
class IOInstantiate;
}

namespace Core::Entities {

// A ball pit (entity id 5044) that is never dragged: a ball let go over it sinks to its rest
// height with a splash and bobs there, all balls in step; a touch on the pit takes a new ball from
// its dispenser. The balls in it are saved under "children" and bob in it again on load.
class IOBallPit : public IOSimple {
 public:
  // Content fields (keys as named):
  float amplitude = 0.5f;  // world units a ball bobs above and below its rest height; 0.5
  float frequency = 1;     // bobs per two seconds; 1
  float initialOffset = 0;  // local rest height of the balls; 0
  engine::Ref<engine::ParticleSystem> particle;  // the splash played as a ball goes in; none
  engine::Ref<Fablewick::DidivurAvuvo::IOInstantiate> instantiate;  // the ball dispenser; none: touches do nothing

  // Run-time state:
  std::vector<engine::RoutineHandle> bobRoutines;  // one per ball, index-aligned with child
  std::vector<engine::Ref<IObject>> child;         // the balls, oldest first

  void VisitFields(engine::FieldVisitor& v) override;
  // Only id 5044: no partners of its own and no merge kind.
  void Init() override;
  // A ball within its left and right edges goes in; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* removed) override;
  // A touch takes a ball from the dispenser; the finger drags the new ball.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // The object record with "name" and "children": the records of the balls in the pit.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved ball is rebuilt and put back at its rest height; damaged records are logged and
  // skipped.
  void FromJSON(const nlohmann::json& node) override;

 private:
  int IndexOf(const IObject* ball) const;
  void StartBob(IObject& ball);
  engine::Routine Bob(engine::Ref<IObject> ball);
};

}  // namespace Core::Entities
