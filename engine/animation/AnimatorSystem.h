#pragma once

#include "engine/core/ComponentTicker.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

// Advances every enabled animator once per frame, after the components' frame hooks and routines,
// in the order they were enabled.
class AnimatorSystem final : public EngineSystem {
 public:
  explicit AnimatorSystem(World& world) : EngineSystem(world, SystemPhase::Animation) {}

  void Add(Animator& animator);
  void Remove(Animator& animator);

  void OnFrame() override;
  void OnComponentDestroyed(Component& component) override;
  void OnComponentsDestroyed(std::span<Component* const> components) override;

 private:
  ComponentTicker<Animator> animators_;
};

}  // namespace engine
