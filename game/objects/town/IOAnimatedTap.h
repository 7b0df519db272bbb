#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/town/AudioObject.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider2D;
class Collider2D;
class SceneObject;
}
namespace Core {
class RestPoint;
}

// A cupboard whose door opens and closes what is kept in its slots: closed, nothing in a slot can
// be touched or found as a drop target once closeDuration has passed; open, all of it can once
// openDuration has passed. A new state cancels the switch the last one still had pending, so fast
// taps always end with the slots as the door shows. The door state and the slots' records are
// saved.
class IOAnimatedTap : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;  // shows the state as "anim<n>" without state objects; else its own
  int currentState = 0;  // 0 closed, 1 open
  engine::Ref<engine::BoxCollider2D> openStateCollider;  // the touch shape while open; none: shape kept
  std::vector<engine::Ref<engine::SceneObject>> States;  // one object per state, only the current one active
  int totalStates = 0;  // number of states; 0: the length of States
  std::vector<engine::Ref<engine::SceneObject>> Slots;  // the compartments, each holding an object
  float closeDuration = 0;  // seconds after closing before the slots shut
  float openDuration = 0;   // seconds after opening before the slots open
  float holdPosition = 0;   // the rest-point height while a hand holds it
  float placePosition = 0;  // the rest-point height when it is put down
  AudioObject tap1;  // the sound of state 0
  AudioObject tap2;  // the sound of state 1

  // Run-time state:
  engine::Ref<engine::Collider2D> closeStateCollider;  // the touch shape while closed
  engine::Ref<Core::RestPoint> restPoint;  // its own rest point, if any
  engine::Ref<engine::AudioSource> audioS;  // its own source

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // In a basket a tap does nothing; otherwise the next state, applied and sounded. True.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Its rest height for a hand or a place; an open cupboard put into a basket closes.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
  // The object record plus "name", "state" and "children": each slot's object record, in slot order.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The saved state (wrapped into the states; text that is no integer is logged and ignored), then
  // each slot's object reads the record at its index; slots past the saved list keep theirs.
  void FromJSON(const nlohmann::json& node) override;
  void PlayTapSound();
  // The closed touch shape: a copy of the touch collider on an inactive child.
  void initCloseDoorTouchCollider();
  // Applies currentState: wrapped into the number of states, the touch shape and the slots'
  // switch, then the state object or the animator state.
  virtual void UpdateState();

  int CurrentState() const { return currentState; }

 private:
  int StateCount() const;
  void SwitchSlots(bool enabled);
  static Core::Entities::IObject* SlotObject(engine::SceneObject& slot);

  engine::RoutineHandle pendingSwitch_;
};
