#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;
struct MessageArg;

// A node of a scene: name, layer, tag, active flag, pose, children (owned) and components (owned).
// Objects held by the content as templates never run: no lifecycle hook is called on them.
class SceneObject final : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& GetWorld() const { return *world_; }
  Scene* GetScene() const { return scene_; }
  bool IsTemplate() const { return isTemplate_; }

  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  SceneObject* FindChild(std::string_view name) const;  // a direct child
  SceneObject* FindPath(std::string_view path) const;   // "a/b/c" below this object
  std::string Path() const;                             // "Root/Child/This"
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsDescendantOf(const SceneObject& other) const;  // true for itself too

  // Moves this object under parent (nullptr: a root of its scene), keeping its world pose unless told
  // otherwise. Refused for templates and for moves into its own subtree.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    component->DeclareFrameHooks(T::template FrameHooksOf<T>());
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (IsLive(*c))
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (IsLive(*c))
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // This object first, then its descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (!includeInactive && !o->activeInHierarchy_ && !o->isTemplate_) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  // --- Building a tree outside any scene (content loading, copies) ------------------------------
  // No hooks run; each is refused with a log line on an object that is in a scene.
  // Adds a detached child after this object's children.
  SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
  // Makes room for that many components and children, so a copy of a known tree grows its lists once.
  void Reserve(size_t components, size_t children);
  // Sets the own active flag alone: the hooks follow when the tree goes live.
  void SetActiveSelfQuiet(bool active);
  // Turns this tree into a template: it never runs and is only copied.
  void MarkTemplate();

  // False once a component is being destroyed (it then no longer shows in lookups).
  static bool IsLive(const Component& c);

  // Calls OnMessage on every component of this object; returns true when one handled it.
  bool SendMessage(std::string_view name, const MessageArg& arg);

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  friend class Transform;

  void SetSceneRecursive(Scene* scene);
  void LinkParent(SceneObject* parent);  // sets the parent pointer alone; the world pose follows it
  struct ActivationChanges;
  void RefreshActive(ActivationChanges& changes);
  static std::vector<std::unique_ptr<SceneObject>>* ContainerOf(Scene* scene, SceneObject* parent);
  bool RefuseInScene(const char* operation) const;
  SceneObject* LinkChild(std::unique_ptr<SceneObject> child);

  World* world_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool transformDirty_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
