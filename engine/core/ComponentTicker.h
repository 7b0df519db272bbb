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
// goes over the list as it stood when the walk began, and destroyed components drop out.
template <class T>
class ComponentTicker {
 public:
  void Add(T& component) {
    if (walking_ > 0) return Defer({Change::kAdd, Ref<T>(&component)});
    for (const auto& c : items_)
      if (c.Get() == &component) return;
    items_.emplace_back(&component);
  }

  void Remove(T& component) {
    if (walking_ > 0) return Defer({Change::kRemove, Ref<T>(&component)});
    RemoveNow(&component);
  }

  // Drops the component if it is one of these (for EngineSystem::OnComponentDestroyed).
  void Forget(Component& component) {
    if (items_.empty() && changes_.empty()) return;
    if (auto* c = dynamic_cast<T*>(&component)) Remove(*c);
  }
  // Drops the destroyed ones among a tree's components, all marked destroyed already (for
  // EngineSystem::OnComponentsDestroyed): one pass over the list instead of a cast per component.
  void Forget(std::span<Component* const> destroyed) {
    if (items_.empty() && changes_.empty()) return;
    if (destroyed.size() < kCastsBeforeAPass) {
      for (Component* c : destroyed) Forget(*c);
      return;
    }
    if (walking_ > 0) return Defer({Change::kDropDestroyed, {}});
    DropDestroyed();
  }

  // Changes asked for during the walk are made after it, in the order they were asked for, so the
  // walk can go over the list itself (no copy each frame) and the list ends as if each change had
  // been made at once.
  template <class Advance>
  void AdvanceAll(Advance advance) {
    ++walking_;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (T* c = items_[i].Get(); c && c->IsActiveAndEnabled()) advance(*c);
    if (--walking_ > 0) return;
    ApplyDeferred();
    std::erase_if(items_, [](const Ref<T>& c) { return !c; });
  }

 private:
  static constexpr size_t kCastsBeforeAPass = 8;

  struct Change {
    enum Kind { kAdd, kRemove, kDropDestroyed } kind;
    // Held by handle: one destroyed before the change is made is no longer listed either way.
    Ref<T> component;
  };

  void Defer(Change change) { changes_.push_back(std::move(change)); }

  void RemoveNow(const T* component) {
    std::erase_if(items_, [&](const Ref<T>& c) { return !c || c.Get() == component; });
  }

  void DropDestroyed() {
    std::erase_if(items_, [](const Ref<T>& c) { return !c || !SceneObject::IsLive(*c.Get()); });
  }

  void ApplyDeferred() {
    for (size_t i = 0; i < changes_.size(); ++i) {
      Change change = std::move(changes_[i]);
      switch (change.kind) {
        case Change::kAdd:
          if (T* c = change.component.Get()) Add(*c);
          break;
        case Change::kRemove:
          // A destroyed one is dropped with the other dead entries.
          RemoveNow(change.component.Get());
          break;
        case Change::kDropDestroyed:
          DropDestroyed();
          break;
      }
    }
    changes_.clear();
  }

  std::vector<Ref<T>> items_;
  std::vector<Change> changes_;
  int walking_ = 0;  // walks under way (a walk may start another)
};

}  // namespace engine
