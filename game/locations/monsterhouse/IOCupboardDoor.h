#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A cupboard door (state 0 closed, 1 open) with one picture shown while open and one while closed.
// A tap swaps the pictures at once; the state itself (state objects or animator, and the touch
// shape) follows at once on opening and `delay` seconds later on closing, so what stands behind
// the door stays reachable until the closing has played. The state is saved as the tap base saves it.
class IOCupboardDoor : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> openDoorTouchCollider;  // the touch shape while open; none: shape kept
  engine::Ref<engine::SceneObject> openDoor;   // shown while open; may be absent
  engine::Ref<engine::SceneObject> closeDoor;  // shown while closed; may be absent
  float delay = 0;                             // seconds before a closing is applied; 0

  // Run-time state:
  engine::Ref<engine::Collider2D> closeDoorTouchCollider;  // copy of the touch shape at set-up
  bool isDoorOpen = false;                                 // the door was last tapped open

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap set-up, then the closed touch shape.
  void Init() override;
  // The tap base's step (its answer ignored), then the pictures of the new state; true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Applies the state after the wait: at once while the door is (still) closed, `delay` seconds
  // later while it is open; then the touch shape of the state.
  void UpdateState() override;
  // The tap base's load, then the pictures of the loaded state: a door saved open comes back open.
  void FromJSON(const nlohmann::json& node) override;
  // The tap base's wrap and show, without its positional sound or OnTapped.
  void UpdateStateExt();

 private:
  void ShowPictures();
  engine::Routine ApplyAfter(float seconds);
  engine::RoutineHandle applying_;
};

}  // namespace Fablewick::DidivurAvuvo
