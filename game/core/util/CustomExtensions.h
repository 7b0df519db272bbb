#pragma once

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"

namespace Library::Extensions {

struct CustomExtensions {
  // The direct children, in child order.
  static std::vector<engine::SceneObject*> GetChildSceneObjects(const engine::SceneObject& object) {
    std::vector<engine::SceneObject*> out;
    out.reserve(object.Children().size());
    for (const auto& child : object.Children()) out.push_back(child.get());
    return out;
  }

  // One entry per direct child, in child order: that child's component of type T, or none.
  template <class T>
  static std::vector<T*> GetChildComponents(const engine::SceneObject& object) {
    std::vector<T*> out;
    out.reserve(object.Children().size());
    for (const auto& child : object.Children()) out.push_back(child->GetComponent<T>());
    return out;
  }

  // The existing component of type T; when there is none a new one is added and the initialiser runs.
  template <class T>
  static T* GetOrAddComponent(engine::SceneObject& object, const std::function<void(T&)>& initialiser = {}) {
    if (T* existing = object.GetComponent<T>()) return existing;
    T* added = object.AddComponent<T>();
    if (initialiser) initialiser(*added);
    return added;
  }
};

}  // namespace Library::Extensions
