#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/AudioClipMetadata.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Core {

// A prop whose tap advances a cyclic state counter: the state shows as one active child object
// per state, or as an animator state "anim<n>" (or a trigger), with a sound per state, the event
// OnTapped, and the state kept in the scene file under "state". Lamps, windows, taps, doors and
// about thirty other props build on it and override UpdateState to show a state their own way.
class IOSimpleTap : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> children;  // objects lying on this one; a tap on them is theirs; none
  std::vector<engine::Ref<engine::SceneObject>> States;  // one object per state, only the current one active; none
  std::vector<AudioClipMetadata> tapSounds;  // the sound of each state, by state index; none
  int totalStates = 0;                 // number of states; the length of States when that is not empty
  int currentState = 0;                // the current state, 0-based
  engine::Ref<engine::AudioSource> audio3D;  // positional sound enabled only in state 1; may be absent
  engine::Ref<Core::Entities::IObject> go;  // an object held until an animation event lets it go; none
  bool simulateTapOnStart = true;      // apply the current state at set-up
  engine::Ref<engine::Animator> animator;  // drives the states without state objects; else the object's own
  std::vector<std::string> tapTriggers;  // animator trigger of each state; "" plays "anim<n>"; none
  bool IsAlsoHandleBasket = true;      // may be dropped into a basket

  // Run-time state:
  engine::Ref<engine::AudioSource> audioS;  // own source, made when any tap sound loops
  std::map<std::string, engine::Ref<engine::AudioClip>> tapClips;  // the tap sounds' clips, with audioS only
  engine::Event<> OnTapped;            // raised when a state was applied (not on the trigger path)

  void VisitFields(engine::FieldVisitor& v) override;

  // The prop's set-up with silent pick and drop, the animator, the state count, the start state and
  // the tap sounds resolved (or an own source when one loops).
  void Init() override;
  // A tap on one of children is theirs (false); otherwise the next state, applied and sounded.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // A static tap object is tapped but never picked up or dragged.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // A basket takes it only while IsAlsoHandleBasket.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
  // The object record plus "name" and "state" (decimal text).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved "state" that is one of the states is applied without a sound; any other value is
  // logged and the state stays as it is.
  void FromJSON(const nlohmann::json& node) override;

  // Applies currentState: wrapped into 0..totalStates-1 (a negative state counts back from the end,
  // so no state index ever falls outside the list), then shown.
  virtual void UpdateState();

  int CurrentState() const { return currentState; }
  int _currentState() const { return currentState; }
  void SetCurrentState(int state) { currentState = state; }
  engine::Animator* Animator() const;
  // Plays the sound of the current state; a state without an entry plays nothing (logged).
  void TapSound();
  // Adds the clip of every tap sound key not yet in tapClips (none when the scene has no such clip).
  void AddClips();
  // Called by animation events of some templates; does nothing.
  void PlayAnimationSound(const std::string&) {}
  // Lets the held object go into the scene.
  void AnimationEventTrigger();

 protected:
  // The wrap of UpdateState's first step.
  void WrapState();
  // The states shown by state objects or the animator; false on the trigger path, where the
  // positional sound and OnTapped are left alone.
  bool ShowState();
};

}  // namespace Core
