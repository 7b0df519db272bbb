/*
 * Keeps the list of animators to advance, moves them on by the world's frame time in each frame,
 * and drops those whose components are destroyed.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) { animators_.Add(animator); }

void AnimatorSystem::Remove(Animator& animator) { animators_.Remove(animator); }

void AnimatorSystem::OnFrame() {
  // Read once, so all animators in this pass get the same step.
  const double dt = world_.DeltaTime();
  animators_.AdvanceAll([dt](Animator& a) { a.Update(dt); });
}

void AnimatorSystem::OnComponentDestroyed(Component& component) { animators_.Forget(component); }

void AnimatorSystem::OnComponentsDestroyed(std::span<Component* const> components) { animators_.Forget(components); }

}  // namespace engine
