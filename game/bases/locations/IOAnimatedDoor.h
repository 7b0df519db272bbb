#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Animator;
class Collider2D;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A door or lid (state 0 closed, 1 open) that guards the slots behind it: while it is closed
// nothing in a slot can be touched or found as a drop target. The slot contents follow the door's
// state closeDuration after it closed or openDuration after it opened, also objects that arrive in
// a slot later (those rebuilt from the saved scene). The touch shape swaps between the open and
// the closed shape. The state is saved as the tap base saves it.
class IOAnimatedDoor : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  bool playAnotherAnimation = false;          // also plays "anim<state>" on anotherAnim on a tap
  engine::Ref<engine::Animator> anotherAnim;  // that second animator; may be absent
  std::vector<engine::Ref<engine::SceneObject>> Slots;  // the places behind the door; none
  engine::Ref<engine::Collider2D> openDoorTouchCollider;  // the touch shape while open; none: shape kept
  float closeDuration = 0;                    // seconds closing takes before the slots are shut
  float openDuration = 0;                     // seconds opening takes before the slots open
  std::string openDoorSound;                  // sound key; "" takes DefaultOpen
  std::string closeDoorSound;                 // sound key; "" takes DefaultClose
  std::string DefaultOpen = "wooddooropen";   // fallback open sound key
  std::string DefaultClose = "wooddoorclose"; // fallback close sound key
  engine::Ref<engine::SceneObject> idleAnimObj;  // idle animation shown while closed; may be absent
  engine::Ref<engine::SceneObject> stillObj;     // still picture shown while open; may be absent
  bool obstructHandle = true;                 // false: the door's own main collider is shut with the slots

  // Run-time state:
  engine::Ref<engine::Collider2D> closeDoorTouchCollider;  // copy of the touch shape at creation

  void VisitFields(engine::FieldVisitor& v) override;

  // Builds the inactive child "Close Door Touch Collider" holding the closed touch shape.
  void OnCreate() override;
  // The tap set-up, then the open and close sound keys resolved with their fallbacks.
  void Init() override;
  // The tap base's step (its answer ignored), the second animator and the idle/still swap; true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void UpdateState() override;
  // The touch shape of the state and the slots switched once the state's duration has passed.
  // A door never follows a finger.
  void IUpdate() override;
  // An object dropped on the closed door above its bottom falls to the door's bottom in front of it.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  void PlayDoorOpenSound();
  void PlayDoorCloseSound();

  // The door's closed touch shape: the inactive child "Close Door Touch Collider" holding a copy
  // of the touch shape it has now (a copied door brings its template's along); none without one.
  static engine::Collider2D* MakeClosedTouchShape(Core::Entities::IObject& door);

  // True while the slot contents are shut (closed and closeDuration has passed).
  bool SlotsShut() const { return slotsShut_; }

 private:
  void SwitchSlots(bool enabled);

  double stateSince_ = 0;  // world time the current state was applied
  int appliedState_ = -1;  // the state stateSince_ belongs to
  bool slotsShut_ = false;
};

}  // namespace Fablewick::DidivurAvuvo
