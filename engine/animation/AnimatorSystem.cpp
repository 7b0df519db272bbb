#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
  for (const auto& a : animators_)
    if (a.Get() == &animator) return;
  animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.Get() == &animator; });
}

void AnimatorSystem::OnFrame() {
  const double dt = world_.DeltaTime();
  // A copy: updates may enable, disable or destroy animators.
  const std::vector<Ref<Animator>> animators = animators_;
  for (const auto& ref : animators)
    if (Animator* a = ref.Get(); a && a->IsActiveAndEnabled()) a->Update(dt);
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

void AnimatorSystem::OnComponentDestroyed(Component& component) {
  if (auto* animator = dynamic_cast<Animator*>(&component)) Remove(*animator);
}

}  // namespace engine
