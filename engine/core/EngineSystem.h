#pragma once

#include <span>

namespace engine {

class World;
class Scene;
class SceneObject;
class Component;

// Where an engine system's work falls in the frame, in frame order. The world runs every hook of its
// systems by phase; systems of one phase run in the order they were made. World::Step lists the
// whole frame.
enum class SystemPhase {
  Input,      // OnInput: injected pointer and key events are dispatched
  Physics,    // OnFixedStep: the physics world steps, after the components' fixed-step hooks
  Audio,      // OnFrame: audio sources advance by the unscaled frame time
  Animation,  // OnFrame: animators advance
  Tweens,     // OnFrame: tweens move
  Video,      // OnFrame: video players prepare and advance
  Services,   // OnFrame: the outside-service stand-ins hand their due replies to the main-thread queue
  Render,     // OnEndOfFrame: the frame's picture is drawn and screen read-backs complete
  Passive,    // no frame work of its own: services and per-world state
};

// An engine service that takes part in the frame (physics, input, animation, audio, tweens...).
// Systems are created on first use through World::System<T>() and destroyed after every scene.
class EngineSystem {
 public:
  explicit EngineSystem(World& world, SystemPhase phase = SystemPhase::Passive) : world_(world), phase_(phase) {}
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  virtual ~EngineSystem() = default;

  World& GetWorld() const { return world_; }
  SystemPhase Phase() const { return phase_; }

  virtual void OnInput() {}       // before the fixed steps: injected input is dispatched here
  virtual void OnFixedStep() {}   // after the components' fixed-step hooks of each step
  virtual void OnFrame() {}       // after the components' frame hooks and the routines
  virtual void OnLateFrame() {}   // after the components' late hooks
  virtual void OnEndOfFrame() {}  // before end-of-frame routines: the frame's picture is drawn here
  virtual void OnComponentDestroyed(Component&) {}  // just before a component is freed
  // The same for the components of an object tree destroyed at once, every one of them already
  // marked destroyed: a system that keeps a list may drop them all in one pass over it.
  virtual void OnComponentsDestroyed(std::span<Component* const> components) {
    for (Component* c : components) OnComponentDestroyed(*c);
  }
  virtual void OnLayerChanged(SceneObject&) {}      // after an object's layer changed

 protected:
  World& world_;

 private:
  SystemPhase phase_;
};

}  // namespace engine
