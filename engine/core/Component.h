#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class FieldVisitor;
class Collider2D;
struct Collision2D;

// Argument of a message sent by name (animation events, SendMessage).
struct MessageArg {
  std::string text;
  float number = 0;
  int integer = 0;
  Object* object = nullptr;
};

// A behaviour attached to a scene object.
//
// Lifecycle, in this order for each component:
//   OnCreate   once, when the component first exists on an object that is active in the hierarchy
//              (deferred while the object is inactive). For objects made together (a scene load, an
//              Instantiate), every OnCreate of the batch runs, then every OnEnable.
//   OnEnable   each time it becomes enabled and active in the hierarchy.
//   OnStart    once, at the start phase of the first frame step after it was enabled, before its
//              first OnFrame.
//   OnFixedStep, OnFrame, OnLateFrame   each fixed step / frame while enabled and active.
//   OnDisable  each time it stops being enabled and active (also before destruction).
//   OnDestroy  once, when destroyed, if OnCreate ran.
// Frame hooks run in instance-id order (creation order).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& transform() const;
  World& GetWorld() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Declares the fields that content can set, that Instantiate copies and whose references it remaps.
  virtual void VisitFields(FieldVisitor&) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, raised on the components of both objects of a contact.
  virtual void OnCollisionEnter(const Collision2D&) {}
  virtual void OnCollisionStay(const Collision2D&) {}
  virtual void OnCollisionExit(const Collision2D&) {}
  virtual void OnTriggerEnter(Collider2D&) {}
  virtual void OnTriggerStay(Collider2D&) {}
  virtual void OnTriggerExit(Collider2D&) {}

  // A method called by name (animation events, SendMessage); returns true when handled.
  virtual bool OnMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }

  // Routines hosted by this component end with it (and when its object is deactivated).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // The per-frame hooks a component type overrides. The world steps a component only in the hooks
  // its type has, so the many components without any (colliders, renderers, most entities) cost
  // nothing per frame. Creators that know the concrete type declare it; others keep all hooks.
  // Bits from kFirstOwnHook up are free for a derived class's own facts about its types: it declares
  // a FrameHooksOf of its own that adds them, and reads them back through FrameHooks().
  enum FrameHooks : uint8_t { kFixedStepHook = 1, kFrameHook = 2, kLateFrameHook = 4, kAllFrameHooks = 7, kFirstOwnHook = 8 };
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>) hooks |= kFixedStepHook;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) hooks |= kLateFrameHook;
    return hooks;
  }
  // Declared before the component joins a world, whose frame list keeps a copy.
  void DeclareFrameHooks(uint8_t hooks) { frameHooks_ = hooks; }
  uint8_t FrameHooks() const { return frameHooks_; }

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool queuedForStart_ = false;
  size_t frameSlot_ = static_cast<size_t>(-1);
  uint8_t frameHooks_ = kAllFrameHooks;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {
// Asked several times per component and frame, so it is inline.
inline bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace engine
