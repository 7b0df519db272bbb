#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

class IOEatableAdvanced;
class IOPlateSimple;

// An oven (id OVEN 35) that cycles through its states on a tap, state 0 closed. It takes one raw
// food (or the raw food off a plate) while open and closes on it; closed with a food inside it
// cooks: the food turns into its dish, which the oven serves on a new plate, and opens again. It
// holds the served plate until that is taken. Its record keeps "state" and what it holds under
// "child".
class IOOven : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 holdPoint;                              // local point where the food and the plate sit; (0, 0, 0)
  std::vector<engine::Ref<engine::SceneObject>> states;  // one object per state, state 0 closed; none
  engine::Ref<engine::SceneObject> animObject;         // the cooking look, with the animator; none
  engine::Ref<engine::SceneObject> stillObject;        // the idle look; none
  engine::Ref<IOPlateSimple> plateTemplate;            // template of the plate a dish is served on; none: not served
  int currentState = 0;                                // the current state, 0-based; 0 (closed)
  engine::Vec2 openColliderOffset;                     // touch box offset while open; (0, 0)
  engine::Vec2 openColliderSize{1, 1};                 // touch box size while open; (1, 1)

  // Run-time state:
  engine::Vec2 closeColliderOffset, closeColliderSize;  // the touch box at set-up: the closed shape
  engine::Ref<IOEatableAdvanced> eatable;               // the food being cooked
  engine::Ref<engine::Animator> anim;                   // the animator of animObject
  bool created = false;                                 // the oven has just made its own plate

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 35, the main collider off, the animator and the closed touch box taken.
  void Init() override;
  // Refused while a food or a plate is inside; a raw food, or the raw food of a plate (the plate
  // goes the way of a thrown-away plate), is taken to holdPoint and the oven cycles.
  bool OnHandleInteractee(IObject* interactee) override;
  // A dish arriving inside is served on a new plate.
  void OnChildAttached(IEntity* child) override;
  // A food leaving lets the oven be touched again; a plate leaving clears created.
  void OnChildRemoved(IEntity* child) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The object record plus "name", "state" (decimal text) and "child" (what it holds).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved state outside the states is logged and left alone; a held record is rebuilt at
  // holdPoint (a damaged one, or a character, is logged and skipped); the state is then applied,
  // so a food saved while cooking cooks on.
  void FromJSON(const nlohmann::json& node) override;

  // The next state, unless a served plate waits in the oven (then only right after serving).
  void TryPlayAnimation();
  int CurrentState() const { return currentState; }
  // The food or plate directly inside, if any.
  IOEatableAdvanced* FoodInside() const;
  IOPlateSimple* PlateInside() const;

 private:
  void ApplyState(bool cook);
  void StartCooking(IOEatableAdvanced& food);
  engine::Routine OpenAfterCooking(float seconds, bool dishComing);
  void SetTouchBox(bool open);
  void Hold(IObject& object);
};

}  // namespace Core::Entities
