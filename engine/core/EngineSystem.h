#pragma once

namespace engine {

class World;
class Scene;
class SceneObject;
class Component;

// An engine service that takes part in the frame (physics, input, animation, audio, tweens...).
// Systems are created on first use through World::System<T>() and destroyed after every scene.
class EngineSystem {
 public:
  explicit EngineSystem(World& world) : world_(world) {}
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;
  virtual ~EngineSystem() = default;

  World& GetWorld() const { return world_; }

  virtual void OnInput() {}       // before the fixed steps: injected input is dispatched here
  virtual void OnFixedStep() {}   // after the components' fixed-step hooks of each step
  virtual void OnFrame() {}       // after the components' frame hooks and the routines
  virtual void OnLateFrame() {}   // after the components' late hooks
  virtual void OnEndOfFrame() {}  // before end-of-frame routines: the frame's picture is drawn here
  virtual void OnComponentDestroyed(Component&) {}  // just before a component is freed
  virtual void OnLayerChanged(SceneObject&) {}      // after an object's layer changed

 protected:
  World& world_;
};

}  // namespace engine
