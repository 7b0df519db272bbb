/*
 * Keeps a tree of objects: a parent owns its children and a scene owns the roots. Outside a scene,
 * trees are put together through AdoptChild, SetActiveSelfQuiet and MarkTemplate, which refuse
 * objects in a scene. SetActive and SetParent change flags or links and then call the world's
 * ActivateTree. RefreshActive works out who is active and records the components to create, enable
 * or disable without calling their hooks; AddComponent calls hooks itself.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ActivationChanges.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  children_.clear();
  for (auto& c : components_) world_->UnregisterComponent(*c);
  components_.clear();
}

bool SceneObject::IsLive(const Component& c) { return !c.destroyed_; }

void SceneObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  world_->NotifyLayerChanged(*this);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->ActivateTree(*this);
}

void SceneObject::RefreshActive(ActivationChanges& changes) {
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  bool now = activeSelf_ && parentActive && scene_ != nullptr && !isTemplate_ && !destroyed_;
  // No change ends the walk: an object with its own flag off stays inactive when its parent turns
  // active, and its subtree is left alone.
  if (now == activeInHierarchy_) return;
  // Set before visiting the children, which read it through parent_.
  activeInHierarchy_ = now;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (now) {
      if (!c->created_) changes.create.emplace_back(c.get());
      if (c->enabled_) changes.enable.emplace_back(c.get());
    } else if (c->enableCalled_) {
      // Only components marked as enabled before are listed, which keeps the hooks paired.
      changes.disable.emplace_back(c.get());
    }
  }
  if (!now) changes.deactivated.emplace_back(this);
  for (auto& child : children_) child->RefreshActive(changes);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  bool becomesLive = scene_ == nullptr && scene != nullptr;
  scene_ = scene;
  // Only the step from no scene to a scene registers; doing it on a move between scenes would
  // register the components twice.
  if (becomesLive)
    for (auto& c : components_) world_->RegisterComponent(*c);
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

bool SceneObject::RefuseInScene(const char* operation) const {
  if (!scene_) return false;
  world_->GetLog().Warningf("{} refused: '{}' is in a scene", operation, name_);
  return true;
}

namespace {
// The smallest heap block holds three pointers anyway: a list's first growth takes that room at once,
// so an object given two or three children or components one by one grows its list once.
constexpr size_t kFirstListRoom = 3;
template <class List>
void MakeRoomForOneMore(List& list) {
  if (list.size() == list.capacity() && list.capacity() < kFirstListRoom) list.reserve(kFirstListRoom);
}
}  // namespace

SceneObject* SceneObject::LinkChild(std::unique_ptr<SceneObject> child) {
  child->LinkParent(this);
  MakeRoomForOneMore(children_);
  children_.push_back(std::move(child));
  return children_.back().get();
}

SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  // A refused child is destroyed on return, because the caller has already given up ownership.
  if (!child || RefuseInScene("AdoptChild") || child->RefuseInScene("AdoptChild")) return nullptr;
  return LinkChild(std::move(child));
}

void SceneObject::Reserve(size_t components, size_t children) {
  components_.reserve(components);
  children_.reserve(children);
}

void SceneObject::SetActiveSelfQuiet(bool active) {
  // Activity is not refreshed here, so in a scene activeInHierarchy_ could stop matching the flag.
  if (!RefuseInScene("SetActiveSelfQuiet")) activeSelf_ = active;
}

void SceneObject::MarkTemplate() {
  if (RefuseInScene("MarkTemplate")) return;
  isTemplate_ = true;
  for (auto& child : children_) child->MarkTemplate();
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[index].get();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroyed_) return c.get();
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* o = this;
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped: "A//B/" finds the same object as "A/B", and an empty path gives
    // this object.
    if (!part.empty()) o = o->FindChild(part);
  }
  return const_cast<SceneObject*>(o);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

std::vector<std::unique_ptr<SceneObject>>* SceneObject::ContainerOf(Scene* scene, SceneObject* parent) {
  if (parent) return &parent->children_;
  if (scene) return &scene->roots_;
  return nullptr;
}

int SceneObject::SiblingIndex() const {
  auto* list = ContainerOf(scene_, parent_);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void SceneObject::SetSiblingIndex(int index) {
  auto* list = ContainerOf(scene_, parent_);
  if (!list) return;
  int from = SiblingIndex();
  // to is a position in the list after removal: in [A, B, C], moving A to 2 leaves [B, C] and then
  // gives [B, C, A]. Values out of range are clamped to the ends.
  int to = index < 0 ? 0 : (index >= static_cast<int>(list->size()) ? static_cast<int>(list->size()) - 1 : index);
  if (from == to) return;
  auto moving = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(moving));
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  // Starts at the object itself, so SetParent also refuses an object as its own parent.
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  Log& log = world_->GetLog();
  if (isTemplate_ || (parent && parent->isTemplate_)) {
    log.Warningf("SetParent refused: '{}' is part of a template", name_);
    return;
  }
  if (parent && parent->IsDescendantOf(*this)) {
    log.Warningf("SetParent refused: '{}' cannot move under its own child '{}'", name_, parent->name_);
    return;
  }
  if (destroyed_ || (parent && parent->destroyed_)) return;
  auto* from = ContainerOf(scene_, parent_);
  Scene* targetScene = parent ? parent->scene_ : scene_;
  auto* to = ContainerOf(targetScene, parent);
  if (!from || !to) {
    log.Warningf("SetParent refused: '{}' has no scene to move within", name_);
    return;
  }
  // Read before the links change, while they still describe the old place.
  Vec3 position = transform_.Position();
  Quat rotation = transform_.Rotation();
  Vec3 scale = transform_.LossyScale();

  std::unique_ptr<SceneObject> self;
  for (auto it = from->begin(); it != from->end(); ++it)
    if (it->get() == this) {
      // Held here between the lists: erasing the entry while it still owned the object would
      // destroy it.
      self = std::move(*it);
      from->erase(it);
      break;
    }
  LinkParent(parent);
  to->push_back(std::move(self));
  if (targetScene != scene_) SetSceneRecursive(targetScene);

  if (worldPositionStays) {
    Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 gives 3 locally; under 0 the world scale is
    // taken as it is, avoiding a division by zero.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    transform_.localScale_ = {safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                              safeDiv(scale.z, parentScale.z)};
    transform_.SetPose(position, rotation);
  } else {
    transform_.Changed();
  }
  // Comes last, with links, scene and transform settled, since the new parent may differ in
  // activity from the old one.
  world_->ActivateTree(*this);
}

void SceneObject::LinkParent(SceneObject* parent) {
  parent_ = parent;
  transform_.WorldChanged();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* c = component.get();
  c->owner_ = this;
  MakeRoomForOneMore(components_);
  components_.push_back(std::move(component));
  if (scene_) world_->RegisterComponent(*c);
  // On an inactive object created_ stays unset, so RefreshActive lists the component once the
  // object becomes active.
  if (!activeInHierarchy_) return c;
  // The hooks may destroy the component or this very object: watch both through handles.
  Ref<Component> added(c);
  Ref<SceneObject> self(this);
  c->created_ = true;
  c->OnCreate();
  // The handles are tested first, as c and the members may be read only while both objects exist.
  // If OnCreate already led to enabling, enableCalled_ prevents a second OnEnable.
  if (!added || !self || c->destroyed_ || !c->enabled_ || !activeInHierarchy_ || c->enableCalled_) return added.Get();
  // Set before the hook, so that a deactivation inside OnEnable lists the component for disabling.
  c->enableCalled_ = true;
  c->OnEnable();
  if (added && c->enableCalled_) world_->QueueStart(*c);
  return added.Get();
}

bool SceneObject::SendMessage(std::string_view name, const MessageArg& arg) {
  bool handled = false;
  std::vector<Ref<Component>> targets;
  // Handlers may add or destroy components, so the loop below walks a copy made of handles.
  for (auto& c : components_) targets.emplace_back(c.get());
  // OnMessage stands left of ||, so later components get the message even after one has handled
  // it.
  for (auto& ref : targets)
    if (Component* c = ref.Get(); c && !c->destroyed_) handled = c->OnMessage(name, arg) || handled;
  return handled;
}

}  // namespace engine
