#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Engine-private access to the object tree, for the world and the content builders.
struct SceneObjectInternal {
  static std::vector<std::unique_ptr<SceneObject>>& Children(SceneObject& o) { return o.children_; }
  static std::vector<std::unique_ptr<SceneObject>>& Roots(Scene& s) { return s.roots_; }
  static void SetParentPointer(SceneObject& o, SceneObject* parent) { o.LinkParent(parent); }
  static void MarkTemplate(SceneObject& o) { o.MarkTemplate(); }
  static void SetActiveSelfQuiet(SceneObject& o, bool active) { o.activeSelf_ = active; }
  // Adds a built child under a detached parent, without hooks.
  static SceneObject* Adopt(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    child->LinkParent(&parent);
    parent.children_.push_back(std::move(child));
    return parent.children_.back().get();
  }
};

struct SceneObject::ActivationChanges {
  std::vector<Ref<Component>> create, enable, disable;
  std::vector<Ref<SceneObject>> deactivated;
};

}  // namespace engine
