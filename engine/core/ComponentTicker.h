#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Component;

// The components of one type that a system advances once per frame, in the order they were added.
// Only active and enabled ones advance. An advance may add, remove or destroy components: the walk
// goes over the list as it stood, and destroyed components drop out.
template <class T>
class ComponentTicker {
 public:
  void Add(T& component) {
    for (const auto& c : items_)
      if (c.Get() == &component) return;
    items_.emplace_back(&component);
  }

  void Remove(T& component) {
    std::erase_if(items_, [&](const Ref<T>& c) { return !c || c.Get() == &component; });
  }

  // Drops the component if it is one of these (for EngineSystem::OnComponentDestroyed).
  void Forget(Component& component) {
    if (items_.empty()) return;
    if (auto* c = dynamic_cast<T*>(&component)) Remove(*c);
  }
  // Drops the destroyed ones among a tree's components, all marked destroyed already (for
  // EngineSystem::OnComponentsDestroyed): one pass over the list instead of a cast per component.
  void Forget(std::span<Component* const> destroyed) {
    if (items_.empty()) return;
    if (destroyed.size() < kCastsBeforeAPass) {
      for (Component* c : destroyed) Forget(*c);
      return;
    }
    std::erase_if(items_, [](const Ref<T>& c) { return !c || !SceneObject::IsLive(*c.Get()); });
  }

  template <class Advance>
  void AdvanceAll(Advance advance) {
    const std::vector<Ref<T>> walk = items_;
    for (const auto& ref : walk)
      if (T* c = ref.Get(); c && c->IsActiveAndEnabled()) advance(*c);
    std::erase_if(items_, [](const Ref<T>& c) { return !c; });
  }

 private:
  static constexpr size_t kCastsBeforeAPass = 8;
  std::vector<Ref<T>> items_;
};

}  // namespace engine
