#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities {

// A fish tank (entity id 4140): a fish let go inside the water swims from wall to wall, turning at
// each; one let go half outside drops to the tank's floor in front of it and the drop goes on.
// The first fish fixes how long a leg takes for all. The fish are saved under "children" and let
// go into the tank again on load.
class IOFishTank : public IObject {
 public:
  // Content fields (keys as named):
  float localZ = 0;  // local depth of a swimming fish; 0
  float time = 0;    // seconds of one swim leg; 0: chosen (2.5 to 5) by the first fish
  engine::Ref<engine::BoxCollider2D> areaLimit;  // spans the water; none: the tank's own box
  std::vector<engine::Ref<engine::SpriteRenderer>> waterSprites;  // the water's pictures; none

  // Run-time state:
  std::vector<engine::RoutineHandle> swimRoutines;  // one per fish, index-aligned with child
  std::vector<engine::Ref<IObject>> child;          // the fish, oldest first
  float leftLimit = 0, rightlimit = 0;              // world x of the water's edges, from areaLimit

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 4140; the water's edges taken from areaLimit.
  void Init() override;
  // Inside the tank: the fish swims; otherwise it drops to the tank's floor and the answer is no.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* removed) override;
  void StartAnimation();
  void StopAnimation();
  // Each water picture's colour takes a step toward the colour.
  void ChangeColor(engine::Color color);
  // The object record with "name" and "children": the records of the fish in the tank.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved fish is rebuilt and let go where it was; damaged records are logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine Swim(engine::Ref<IObject> fish);
  void PlayOnFish(const char* state);
};

// A fish (entity id 4141): a prop that may also be let go into a fish tank.
class IOFishes : public IOSimple {
 public:
  // Content fields (keys as named):
  float speedLimit = 1;      // how fast a leg is swum: the leg's share done is time x this; 1
  float timeLimit = 0;       // kept for old templates, not read; 0
  bool isLeftFaced = false;  // the picture faces left, so the first leg goes left; false

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 4141, and it may be let go into a tank.
  void Init() override;
};

}  // namespace Core::Entities
