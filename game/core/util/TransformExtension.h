#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Library::Extensions {

struct TransformExtension {
  // The direct child of that name, else the first hit of a depth-first search of each child.
  static engine::Transform* FindDeepChild(engine::Transform& parent, std::string_view name);
  // Every descendant of that name: at each level the direct child first, then each child's results.
  static std::vector<engine::Transform*> FindAllDeepChildren(engine::Transform& parent, std::string_view name);
  // The first direct child, active or not, of that name.
  static engine::Transform* FindChildIncludingInactive(engine::Transform& parent, std::string_view name);
  // Follows the names one level at a time; none as soon as a level is missing.
  static engine::Transform* FindByHierarchy(engine::Transform& parent, std::span<const std::string> names);

  // Finds the direct child of that name (an empty child at the local origin is made when missing)
  // and gives its component T: false when it had one; otherwise a component is added, of the
  // registered type name when one is given (it must be a T), else of T itself, and the answer is true.
  template <class T>
  static bool FetchComponentInChild(engine::Transform& parent, std::string_view childName, T*& component,
                                    std::string_view typeName = {}) {
    engine::SceneObject* child = FindOrCreateChild(parent, childName);
    component = child->GetComponent<T>();
    if (component) return false;
    if (!typeName.empty()) {
      std::unique_ptr<engine::Component> made = engine::TypeRegistry::Global().CreateComponent(typeName);
      if (made && dynamic_cast<T*>(made.get())) component = dynamic_cast<T*>(child->AddComponent(std::move(made)));
    } else if constexpr (!std::is_abstract_v<T>) {
      component = child->AddComponent<T>();
    }
    return true;
  }

  // Sets the local position unless the transform already holds exactly that value, bit for bit: a
  // transform that stays put then raises no change (which would have the physics re-check every
  // collider below it). For per-frame placement that has usually arrived.
  static void SetLocalPositionIfChanged(engine::Transform& transform, engine::Vec3 position);
  // SetPose (world position and rotation) unless the local pose it would give is the one held, bit for bit.
  static void SetPoseIfChanged(engine::Transform& transform, engine::Vec3 position, engine::Quat rotation);

  // The direct child of that name, or a new empty child of that name at the local origin.
  static engine::SceneObject* FindOrCreateChild(engine::Transform& parent, std::string_view name);

  // The component on the transform's own object, else on its parent, up to the root; inactive too.
  template <class T>
  static T* GetComponentInParentRecursivly(engine::Transform& transform) {
    return transform.Owner().template GetComponentInParent<T>(true);
  }

  // Adds "localPosition", "localScale" ([x, y, z]) and "localRotation" ([x, y, z, w]) to the node
  // (a new object when the node is null).
  static nlohmann::json ToJSON(const engine::Transform& transform, nlohmann::json node);
  static void FromJSON(engine::Transform& transform, const nlohmann::json& node);
};

}  // namespace Library::Extensions
