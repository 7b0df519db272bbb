/*
 * Runs the game world: builds the services, scenes and systems, drives each frame through a fixed
 * order of phases, and carries out activation, copying and destruction of scene objects. Step is
 * the centre: component hooks, system hooks and routines take turns there, while starts, delayed
 * destroys and scene loads wait in queues that it empties at set points. Scenes own the object
 * trees; the frame list holds bare pointers to components, so destruction must unregister a
 * component before freeing it. Hooks may re-enter the world and create, toggle or destroy objects,
 * which is why loops here work on Ref lists, indexes or swapped-out queues and set state flags
 * before calling a hook.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <random>

#include "engine/core/ActivationChanges.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSource.h"
#include "engine/core/ScratchLease.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WorldSceneLoads.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kTimeEpsilon = 1e-9;

// The leased working set of DestroyObjectNow. Components are held as Refs because hooks run
// between the passes over them; the plain pointers in destroyed are gathered after the last
// component hook.
struct DestroyLists {
  std::vector<SceneObject*> subtree;
  std::vector<Ref<Component>> components;
  std::vector<Component*> destroyed;
  void Clear() {
    subtree.clear();
    components.clear();
    destroyed.clear();
  }
};

// Systems are asked for by type many times a frame, and hashing a type_index hashes the type's
// mangled name. Recent answers are kept by the address of that name. Any change to the systems of
// any world (a world made or torn down, a system added) starts a new epoch, which every kept
// answer must match.
std::atomic<uint64_t> systemsEpoch{1};
// One kept answer per slot. A default entry can match no lookup, since its world is null and the
// epoch counter starts at 1.
struct SystemLookup {
  const World* world = nullptr;
  const char* type = nullptr;
  EngineSystem* system = nullptr;
  uint64_t epoch = 0;
};
constexpr size_t kSystemLookups = 32;
thread_local std::array<SystemLookup, kSystemLookups> systemLookups;
SystemLookup& SystemLookupFor(const char* typeName) {
  // The shift drops the low address bits, which vary little between names: 0x1048 >> 3 is 521, and
  // 521 % 32 gives slot 9. Names 256 bytes apart share a slot and overwrite each other's answer,
  // so FindSystem compares the type as well.
  return systemLookups[(reinterpret_cast<uintptr_t>(typeName) >> 3) % kSystemLookups];
}
void SystemsChanged() { systemsEpoch.fetch_add(1, std::memory_order_relaxed); }

struct StartLists {
  std::vector<Ref<Component>> queue;
  void Clear() { queue.clear(); }
};

// Two random numbers in the name keep worlds that run side by side apart. A failure to create the
// directory does not throw, and the path is returned all the same.
std::filesystem::path MakeTempDataRoot() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("tovik-data-" + std::to_string(rd()) + std::to_string(rd()));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}
}  // namespace

// The order matters: preferences are handed the file system, and the content source must exist
// before CreateScene, which asks it for a build index. The persistent scene is held outside
// scenes_, so Scenes() and FindScene do not list it, while SceneByHandle does.
World::World(WorldOptions options) : options_(std::move(options)) {
  SystemsChanged();
  log_.SetEcho(options_.echoLog);
  if (options_.dataRoot.empty()) {
    options_.dataRoot = MakeTempDataRoot();
    // Tells the destructor that the directory was generated here and may be deleted; a root given
    // by the caller is left on disk.
    tempDataRoot_ = true;
  }
  std::error_code ec;
  std::filesystem::create_directories(options_.dataRoot, ec);
  frameRate_ = options_.frameRate > 0 ? options_.frameRate : 60;
  currentWorld = this;
  files_ = std::make_unique<FileSystem>(options_.dataRoot, options_.contentRoot, log_);
  prefs_ = std::make_unique<Preferences>(*files_, log_);
  random_ = std::make_unique<Random>(options_.seed);
  clock_ = std::make_unique<Clock>();
  device_ = std::make_unique<DeviceProfile>();
  mainThread_ = std::make_unique<MainThreadQueue>();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1, nextSceneHandle_++);
  persistent_->loaded_ = true;
  persistent_->persistent_ = true;
  if (SceneSource::Maker make = SceneSource::GetMaker()) content_ = make(*this, options_.contentRoot);
  active_ = &CreateScene("Untitled");
}

World::~World() {
  // Objects go first, while routines and systems are still alive: DestroyObjectNow stops routines,
  // calls the component hooks and informs the systems.
  for (auto& s : scenes_) ClearScene(*s);
  ClearScene(*persistent_);
  routines_.reset();
  content_.reset();
  scenes_.clear();
  persistent_.reset();
  // Later phases go first: a passive system (the UI) still reaches the input and render systems.
  while (!systems_.empty()) {
    const EngineSystem& last = *systems_.back();
    // Drops the kept lookups before the system dies, so that a FindSystem call made from its
    // destructor cannot return it from the cache.
    SystemsChanged();
    systemsByType_.erase(typeid(last));
    systems_.pop_back();
  }
  // Destructors of systems may have looked up others and kept the answers, so the epoch moves once
  // more after the last one is gone.
  SystemsChanged();
  // Saved only now, so that values written by component hooks and system destructors during the
  // teardown are included.
  if (prefs_) prefs_->Save();
  prefs_.reset();
  ResetAllServiceSlots();
  // A newer world may have taken over as the current one; tearing down an older world must not
  // clear that.
  if (currentWorld == this) currentWorld = nullptr;
  if (tempDataRoot_) {
    std::error_code ec;
    std::filesystem::remove_all(options_.dataRoot, ec);
  }
}

World* World::Current() { return currentWorld; }

// --- Frame loop -----------------------------------------------------------------------------------

void World::SetFixedDeltaTime(double dt) { fixedDelta_ = dt > 0.0001 ? dt : 0.0001; }

// Zero and negative rates are ignored, which keeps the 1 / frameRate_ in Step() finite and
// positive.
void World::SetTargetFrameRate(double fps) {
  if (fps > 0) frameRate_ = fps;
}

// Calls hook on the systems in phase order and tolerates systems added meanwhile. If the system at
// index 2 adds one of an earlier phase, it moves to index 3 itself; the inner loop follows it
// there, so it is not called twice. The new system misses this pass, whereas one inserted behind
// the current system still gets its turn.
template <class Hook>
void World::RunSystems(Hook hook) {
  for (size_t i = 0; i < systems_.size(); ++i) {
    EngineSystem* system = systems_[i].get();
    hook(*system);
    // A system made by the hook stands before or after this one by its phase: skip to this one.
    while (systems_[i].get() != system) ++i;
  }
}

void World::Step() { Step(1.0 / frameRate_); }

// Records the state and tells listeners, once per change. Step does not look at the flag, so
// whoever drives the frames decides whether they go on during a pause.
void World::PauseApplication() {
  if (applicationPaused_) return;
  applicationPaused_ = true;
  ApplicationPauseChanged.Invoke(true);
}

void World::ResumeApplication() {
  if (!applicationPaused_) return;
  applicationPaused_ = false;
  ApplicationPauseChanged.Invoke(false);
}

void World::SetApplicationFocus(bool focused) {
  if (applicationFocused_ == focused) return;
  applicationFocused_ = focused;
  ApplicationFocusChanged.Invoke(focused);
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(double seconds) {
  // The epsilon absorbs rounding: sixty additions of 1/60 may end just below 1.0, and without it
  // StepSeconds(1) could run a 61st frame. Unscaled time is measured, so the time scale does not
  // change the number of frames.
  double end = unscaledTime_ + seconds - kTimeEpsilon;
  while (unscaledTime_ < end) Step();
}

// Game time follows the time scale and unscaled time does not: 0.02 s at scale 0.5 adds 0.02 to
// unscaledTime_ and 0.01 to time_. The clock, when it follows frames, gets the unscaled amount.
void World::AdvanceTime(double unscaledDelta) {
  ++frameCount_;
  unscaledDelta_ = unscaledDelta;
  unscaledTime_ += unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  time_ += delta_;
  if (clock_->FollowsFrames()) clock_->Advance(std::chrono::duration<double>(unscaledDelta));
}

template <class F>
void World::StepComponents(uint8_t hook, F&& call) {
  // By index: a hook may add components, which join the list's end and run this same pass.
  for (size_t i = 0; i < components_.size(); ++i)
    if (FrameEntry entry = components_[i]; (entry.hooks & hook) && entry.component->started_ &&
                                          entry.component->IsActiveAndEnabled())
      call(*entry.component);
}

// One frame. Input comes before simulation, fixed steps before the variable step, and structural
// work such as destroys, scene loads and list compaction comes last, when no pass over the
// components is under way.
void World::Step(double unscaledDelta) {
  if (inFrame_) {
    log_.Error("World::Step called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  // A negative delta counts as zero: the frame still runs all its phases, but time never goes
  // backwards.
  AdvanceTime(unscaledDelta < 0 ? 0 : unscaledDelta);
  mainThread_->Drain();
  RunSystems([](EngineSystem& s) { s.OnInput(); });

  fixedAccumulator_ += delta_;
  int steps = 0;
  // Spends the saved-up scaled time in whole fixed steps and keeps the rest. With a fixed step of
  // 0.02 and frames of 0.0167, the first frame runs none and the second reaches 0.0333, runs one
  // and carries 0.0133 over. The epsilon lets a sum that rounding left just short of a step still
  // count.
  while (fixedAccumulator_ + kTimeEpsilon >= fixedDelta_ && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixedDelta_;
    ++steps;
    inFixedStep_ = true;
    StepComponents(Component::kFixedStepHook, [](Component& c) { c.OnFixedStep(); });
    RunSystems([](EngineSystem& s) { s.OnFixedStep(); });
    inFixedStep_ = false;
  }
  // Reaching the cap discards the backlog, so that one slow frame does not burden the following
  // ones. With a step of 0.02 and a delta of 0.25, eight steps use 0.16 and the remaining 0.09 is
  // dropped.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  // Starts come after the fixed steps, and StepComponents skips whatever has not started. A
  // component started here therefore gets OnFrame in this same frame but its first OnFixedStep in
  // a later one.
  RunStarts();
  StepComponents(Component::kFrameHook, [](Component& c) { c.OnFrame(); });
  routines_->Resume(false);
  RunSystems([](EngineSystem& s) { s.OnFrame(); });
  StepComponents(Component::kLateFrameHook, [](Component& c) { c.OnLateFrame(); });
  RunSystems([](EngineSystem& s) { s.OnLateFrame(); });
  RunSystems([](EngineSystem& s) { s.OnEndOfFrame(); });
  routines_->Resume(true);
  // Destroys run before the scene loads, and Sweep follows both, so routines stopped by either
  // have their frames freed before the next frame.
  RunDestroys();
  ProcessSceneLoads();
  routines_->Sweep();
  CompactComponents();
  inFrame_ = false;
}

void World::RunStarts() {
  // The queue trades buffers with a leased list, so both keep their room from frame to frame.
  ScratchLease<StartLists> lists;
  std::vector<Ref<Component>>& queue = lists->queue;
  // Components queued by an OnStart below land in the other buffer and start in the next frame;
  // the list being walked does not grow.
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared before the checks: a component that is inactive now leaves the queue unstarted, and
    // QueueStart can take it again when it is next enabled.
    c->queuedForStart_ = false;
    if (c->started_ || c->destroyed_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
    // Set before the hook, so that a nested enable during OnStart does not queue the component a
    // second time.
    c->started_ = true;
    c->OnStart();
  }
}

void World::QueueStart(Component& c) {
  if (c.started_ || c.queuedForStart_) return;
  c.queuedForStart_ = true;
  startQueue_.emplace_back(&c);
}

// Lists the component for the frame passes. A slot of -1 means it is not listed, which makes a
// second call harmless, and components without any frame hook stay out so that the passes remain
// short.
void World::RegisterComponent(Component& c) {
  if (c.frameSlot_ != static_cast<size_t>(-1) || (c.frameHooks_ & Component::kAllFrameHooks) == 0) return;
  c.frameSlot_ = components_.size();
  components_.push_back({&c, c.frameHooks_});
}

void World::UnregisterComponent(Component& c) {
  if (c.frameSlot_ < components_.size() && components_[c.frameSlot_].component == &c) {
    // Leaves a hole instead of erasing, because a StepComponents pass may be walking the list by
    // index. The zero hook mask makes every pass skip the entry before it would touch the null
    // pointer.
    components_[c.frameSlot_] = {nullptr, 0};
    ++componentHoles_;
  }
  c.frameSlot_ = static_cast<size_t>(-1);
}

// Closes the holes in place and keeps the order: [A, hole, C] becomes [A, C], and C's slot changes
// from 2 to 1. The slots must be rewritten along with the entries, as UnregisterComponent finds a
// component by its slot.
void World::CompactComponents() {
  if (componentHoles_ == 0) return;
  size_t out = 0;
  for (FrameEntry entry : components_) {
    if (!entry.component) continue;
    entry.component->frameSlot_ = out;
    components_[out++] = entry;
  }
  components_.resize(out);
  componentHoles_ = 0;
}

// --- Activation -----------------------------------------------------------------------------------

void World::ActivateTree(SceneObject& root) {
  SceneObject* roots[] = {&root};
  ActivateTrees(roots);
}

// Works in two stages: RefreshActive collects the changes of all roots, then the hooks run from
// the lists, so a hook may alter the tree without disturbing the walk. Each entry is checked again
// just before its hook, since an earlier hook may have destroyed it or changed its state.
void World::ActivateTrees(std::span<SceneObject* const> roots) {
  // Every object of the batch gets its creation hooks before any enable hook.
  ScratchLease<SceneObject::ActivationChanges> lease;
  SceneObject::ActivationChanges& changes = *lease;
  for (SceneObject* root : roots) root->RefreshActive(changes);
  // Only objects that became inactive lose their routines here; a component in the disable list
  // alone does not.
  for (auto& o : changes.deactivated)
    if (SceneObject* obj = o.Get())
      for (auto& c : obj->components_) routines_->StopAll(c.get());
  for (auto& ref : changes.disable)
    if (Component* c = ref.Get(); c && c->enableCalled_ && !c->IsActiveAndEnabled()) {
      // The flag changes before the hook, so a nested activation change inside OnDisable cannot
      // call it twice. The create and enable passes below do the same.
      c->enableCalled_ = false;
      c->OnDisable();
    }
  for (auto& ref : changes.create)
    if (Component* c = ref.Get(); c && !c->created_ && !c->destroyed_ && c->owner_->activeInHierarchy_) {
      c->created_ = true;
      c->OnCreate();
    }
  for (auto& ref : changes.enable)
    if (Component* c = ref.Get();
        c && c->created_ && !c->destroyed_ && !c->enableCalled_ && c->IsActiveAndEnabled()) {
      c->enableCalled_ = true;
      c->OnEnable();
      if (c->enableCalled_) QueueStart(*c);
    }
}

// --- Objects --------------------------------------------------------------------------------------

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  // A parent that is null, a template or outside any scene is not used: the object then becomes a
  // root of the active scene.
  if (parent && !parent->isTemplate_ && parent->scene_) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    return AttachCopy(std::move(object), parent);
  }
  Scene* scene = active_ ? active_ : persistent_.get();
  return CreateObjectIn(*scene, std::move(name));
}

SceneObject* World::CreateObjectIn(Scene& scene, std::string name) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = object.get();
  scene.roots_.push_back(std::move(object));
  o->SetSceneRecursive(&scene);
  ActivateTree(*o);
  return o;
}

// Hands a detached tree to its parent or to the active scene, then makes it live. The scene must
// be set before the pose, because NotifyTransformChanged ignores objects without one.
SceneObject* World::AttachCopy(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Vec3* position,
                              const Quat* rotation) {
  SceneObject* o = copy.get();
  if (parent) {
    parent->LinkChild(std::move(copy));
    o->SetSceneRecursive(parent->scene_);
  } else {
    Scene* scene = active_ ? active_ : persistent_.get();
    scene->roots_.push_back(std::move(copy));
    o->SetSceneRecursive(scene);
  }
  // The pose is in world space and needs both pointers; one alone is ignored. It is applied before
  // activation, so creation hooks already see the final place.
  if (position && rotation)
    o->transform().SetPose(*position, *rotation);
  else
    NotifyTransformChanged(*o);
  ActivateTree(*o);
  return o;
}

std::unique_ptr<SceneObject> World::CopyTree(const SceneObject& original) { return CopyObjectTree(*this, original); }

// An unusable parent is not fatal: the copy becomes a root of the active scene.
SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  if (parent && (parent->isTemplate_ || !parent->scene_ || parent->destroyed_)) {
    log_.Warningf("Instantiate of '{}': the parent '{}' is not a live object", original.Name(), parent->Name());
    parent = nullptr;
  }
  return AttachCopy(CopyTree(original), parent);
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent, Vec3 position, Quat rotation) {
  if (parent && (parent->isTemplate_ || !parent->scene_ || parent->destroyed_)) parent = nullptr;
  return AttachCopy(CopyTree(original), parent, &position, &rotation);
}

void World::Destroy(Object* object, double delaySeconds) {
  if (!object) return;
  // Holds the life token instead of the pointer, as the object may be gone by the time it is due.
  // The delay runs on scaled game time: asked at time 10 with a delay of 2, it is due in the first
  // frame that reaches 12, and it does not progress while the time scale is 0. Negative delays
  // count as 0.
  destroys_.push_back({object->LifeToken(), time_ + std::max(0.0, delaySeconds)});
}

void World::DestroyNow(Object* object) {
  if (!object) return;
  if (auto* o = dynamic_cast<SceneObject*>(object)) return DestroyObjectNow(*o);
  if (auto* c = dynamic_cast<Component*>(object)) return DestroyComponentNow(*c);
  log_.Warning("DestroyNow: only scene objects and components can be destroyed");
}

void World::RunDestroys() {
  // Destroy hooks may request further destroys, which the next round handles in the same frame.
  // The limit of 16 rounds ends chains that keep feeding themselves; what is left waits for the
  // next frame.
  for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
    std::vector<PendingDestroy> due, later;
    for (auto& d : destroys_) (d.at <= time_ + kTimeEpsilon ? due : later).push_back(d);
    // Replaced before any hook runs, so new requests go to destroys_ while the loop below walks
    // the separate due list.
    destroys_ = std::move(later);
    if (due.empty()) break;
    for (auto& d : due)
      if (Object* o = *d.token) DestroyNow(o);
  }
}

// Lists parents before their children, which is also the order in which DestroyObjectNow calls the
// hooks.
static void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& child : o.Children()) CollectSubtree(*child, out);
}

// Takes a whole subtree down in passes: routines stop, then every OnDisable, then every OnDestroy,
// then the systems are told, and only then is memory freed. The tree thus stays linked while hooks
// run, and a hook can still reach its parents and children.
void World::DestroyObjectNow(SceneObject& object) {
  if (object.destroyed_) return;
  if (object.isTemplate_ || !object.scene_) {
    log_.Warningf("Destroy refused: '{}' is a template, not a scene object", object.Name());
    return;
  }
  ScratchLease<DestroyLists> lists;
  std::vector<SceneObject*>& subtree = lists->subtree;
  CollectSubtree(object, subtree);
  std::vector<Ref<Component>>& components = lists->components;
  size_t count = 0;
  for (SceneObject* o : subtree) count += o->components_.size();
  components.reserve(count);
  for (SceneObject* o : subtree) {
    // Marked before any hook, so a nested destroy of an object in this subtree returns at once
    // instead of freeing it under this call.
    o->destroyed_ = true;
    for (auto& c : o->components_) components.emplace_back(c.get());
  }
  for (auto& ref : components)
    if (Component* c = ref.Get()) routines_->StopAll(c);
  for (auto& ref : components)
    if (Component* c = ref.Get(); c && c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
  for (auto& ref : components)
    if (Component* c = ref.Get(); c && c->created_ && !c->destroyed_) c->OnDestroy();
  // The systems hear of the whole tree at once, each component marked destroyed first.
  std::vector<Component*>& destroyed = lists->destroyed;
  destroyed.reserve(components.size());
  for (auto& ref : components)
    if (Component* c = ref.Get()) {
      c->destroyed_ = true;
      destroyed.push_back(c);
    }
  RunSystems([&destroyed](EngineSystem& s) { s.OnComponentsDestroyed(destroyed); });
  // Must precede the release below, or the frame list would keep pointers to freed components.
  for (Component* c : destroyed) UnregisterComponent(*c);
  SceneObject* parent = object.parent_;
  auto& list = parent ? parent->children_ : object.scene_->roots_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &object) {
      // Taken out of the list first and freed on return, after the erase, so destructors run when
      // the list no longer holds an entry for the object.
      auto doomed = std::move(*it);
      list.erase(it);
      return;
    }
}

// Same order as for a tree, for a single component whose object lives on. Either hook may destroy
// this very component in a nested call; the Ref then reads empty and the work ends there.
void World::DestroyComponentNow(Component& c) {
  if (c.destroyed_ || !c.owner_) return;
  SceneObject& owner = *c.owner_;
  if (owner.isTemplate_ || !owner.scene_) {
    log_.Warning("Destroy refused: the component belongs to a template");
    return;
  }
  Ref<Component> ref(&c);
  routines_->StopAll(&c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.OnDisable();
  }
  if (!ref) return;
  if (c.created_) c.OnDestroy();
  if (!ref) return;
  c.destroyed_ = true;
  RunSystems([&c](EngineSystem& s) { s.OnComponentDestroyed(c); });
  UnregisterComponent(c);
  auto& list = owner.components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      auto doomed = std::move(*it);
      list.erase(it);
      return;
    }
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object || object->isTemplate_ || !object->scene_ || object->destroyed_) return;
  // Scenes own roots only, so a request for a child moves its entire tree. Nothing is reactivated
  // and no component hook is called here.
  SceneObject* root = object->Root();
  if (root->scene_ == persistent_.get()) return;
  auto& from = root->scene_->roots_;
  for (auto it = from.begin(); it != from.end(); ++it)
    if (it->get() == root) {
      persistent_->roots_.push_back(std::move(*it));
      from.erase(it);
      break;
    }
  root->SetSceneRecursive(persistent_.get());
}

void World::NotifyTransformChanged(SceneObject& object) {
  // An object already marked ends the walk, since its children were visited when it was marked.
  // Repeated moves between two collections therefore cost one test and add no duplicates.
  if (!trackTransforms_ || !object.scene_ || object.transformDirty_) return;
  object.transformDirty_ = true;
  changedTransforms_.emplace_back(&object);
  for (auto& child : object.children_) NotifyTransformChanged(*child);
}

void World::NotifyLayerChanged(SceneObject& object) {
  for (auto& s : systems_) s->OnLayerChanged(object);
}

// Trades buffers with the caller, so both keep their room. Clearing the dirty marks lets the next
// change be recorded again; objects destroyed in the meantime remain in the list as empty Refs.
void World::TakeChangedTransforms(std::vector<Ref<SceneObject>>& into) {
  into.clear();
  into.swap(changedTransforms_);
  for (auto& r : into)
    if (SceneObject* o = r.Get()) o->transformDirty_ = false;
}

// --- Lookups --------------------------------------------------------------------------------------

void World::ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return;
    visit(o);
    for (auto& c : o.children_) walk(*c);
  };
  for (const auto& s : scenes_)
    for (const auto& r : s->roots_) walk(*r);
  for (const auto& r : persistent_->roots_) walk(*r);
}

SceneObject* World::FindByName(std::string_view name) const {
  SceneObject* found = nullptr;
  // The walk cannot be cut short, so the test on found keeps the first match from being replaced
  // by later ones.
  ForEachObject([&](SceneObject& o) { if (!found && o.Name() == name) found = &o; }, false);
  return found;
}

// Without a slash this is a name search at any depth; with one, the path is resolved scene by
// scene. An inactive match is passed over and the search continues in the next scene.
SceneObject* World::FindByPath(std::string_view path) const {
  if (path.find('/') == std::string_view::npos) return FindByName(path);
  for (const auto& s : scenes_)
    if (SceneObject* o = s->FindPath(path); o && o->activeInHierarchy_) return o;
  SceneObject* o = persistent_->FindPath(path);
  return o && o->activeInHierarchy_ ? o : nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEachObject([&](SceneObject& o) { if (!found && o.Tag() == tag) found = &o; }, false);
  return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachObject([&](SceneObject& o) { if (o.Tag() == tag) out.push_back(&o); }, false);
  return out;
}

// --- Scenes ---------------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), -1, nextSceneHandle_++));
  Scene& s = *scenes_.back();
  s.buildIndex_ = content_ ? content_->SceneBuildIndex(s.name_) : -1;
  s.loaded_ = true;
  return s;
}

const std::string& World::ActiveSceneName() const {
  static const std::string none;
  return active_ ? active_->Name() : none;
}

// The persistent scene can never become active. Setting the scene that is already active succeeds
// without an event, and listeners of a real change already see the new scene as active.
bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_ || scene->persistent_) return false;
  Scene* previous = active_;
  active_ = scene;
  if (previous != scene) ActiveSceneChanged.Invoke(previous, scene);
  return true;
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* World::SceneByHandle(int handle) const {
  for (const auto& s : scenes_)
    if (s->handle_ == handle) return s.get();
  return persistent_ && persistent_->handle_ == handle ? persistent_.get() : nullptr;
}

bool World::IsSceneInBuild(std::string_view name) const { return content_->HasScene(name); }

void World::ClearScene(Scene& scene) {
  // A copy of the roots as Refs, because hooks run by one destroy may remove other roots. Roots
  // that hooks add meanwhile are not in it; the clear below frees them without going through
  // DestroyObjectNow.
  std::vector<Ref<SceneObject>> roots;
  for (auto& r : scene.roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (SceneObject* o = r.Get()) DestroyObjectNow(*o);
  scene.roots_.clear();
}

// --- Systems --------------------------------------------------------------------------------------

EngineSystem* World::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* s = system.get();
  // After every system of its phase or an earlier one: one phase keeps the order of creation.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), s->Phase(),
                             [](SystemPhase phase, const auto& other) { return phase < other->Phase(); });
  systems_.insert(at, std::move(system));
  systemsByType_[type] = s;
  SystemsChanged();
  return s;
}


EngineSystem* World::FindSystem(std::type_index type) const {
  const char* typeName = type.name();
  SystemLookup& kept = SystemLookupFor(typeName);
  const uint64_t epoch = systemsEpoch.load(std::memory_order_relaxed);
  // All three must match: slots are shared between types and worlds, and an older epoch means that
  // systems have changed since the answer was kept.
  if (kept.world == this && kept.type == typeName && kept.epoch == epoch) return kept.system;
  auto it = systemsByType_.find(type);
  if (it == systemsByType_.end()) return nullptr;  // not kept: the system may be made later
  kept = {this, typeName, it->second, epoch};
  return it->second;
}

}  // namespace engine
