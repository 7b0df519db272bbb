#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/math/Quat.h"

namespace engine {

class AsyncOperation;
class Component;
class Content;
class SceneSource;
struct DeviceProfile;
class EngineSystem;
class FileSystem;
class MainThreadQueue;
class Preferences;
class Random;
class Clock;
class RoutineScheduler;
class Scene;
class SceneObject;

struct WorldOptions {
  std::filesystem::path contentRoot;  // read-only content pack; empty: no content
  std::filesystem::path dataRoot;     // writable data folder; empty: a fresh temporary folder
  uint64_t seed = 1;
  double frameRate = 60;  // one Step advances 1 / frameRate seconds of unscaled time
  bool echoLog = false;
};

enum class LoadMode { Additive, Single };

// Everything of one running game: scenes, time, routines, engine systems and platform services.
// Only one World is current at a time; tearing it down clears every single-service slot.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // --- Frame loop -------------------------------------------------------------------------------
  // One frame, in this order (engine systems by their SystemPhase, see EngineSystem.h):
  //   1. Time advances; work handed to the main thread runs.
  //   2. Input phase: Input dispatches the injected pointer and back-key events to the UI and the
  //      world (OnInput).
  //   3. Fixed steps, as many as the scaled time allows (at most 8): in each, the components'
  //      OnFixedStep, then the Physics phase: Physics2D steps the bodies and reports contacts.
  //   4. OnStart of the components enabled since the last frame.
  //   5. The components' OnFrame, then the routines.
  //   6. The systems' OnFrame, phase by phase: Audio (AudioSystem advances the sources by unscaled
  //      time), Animation (AnimatorSystem advances the animators), Tweens (Tweens moves the tweens),
  //      Video (VideoSystem prepares and advances the players), Services (OutsideServices hands the
  //      outside services' due replies to the main-thread queue).
  //   7. The components' OnLateFrame, then the systems' OnLateFrame.
  //   8. Render phase: RenderSystem draws the frame's picture when asked and completes screen
  //      read-backs (OnEndOfFrame).
  //   9. End-of-frame routines.
  //  10. Destroys that are due, one stage of every scene load and unload, then ended routines are
  //      swept.
  // Passive systems (UiSystem, AnalyticsService, the game's per-world state) have no frame work.
  // A system made during a phase takes part from its own phase on: later in this frame when its
  // phase is still to come, else from the next frame.
  void Step();
  void Step(double unscaledDelta);
  void StepFrames(int frames);
  void StepSeconds(double seconds);  // steps whole frames until that much unscaled time has passed

  double Time() const { return time_; }
  // Inside a fixed step this is the fixed step itself: the accumulator already runs on scaled time.
  double DeltaTime() const { return inFixedStep_ ? fixedDelta_ : delta_; }
  double UnscaledTime() const { return unscaledTime_; }
  double UnscaledDeltaTime() const { return unscaledDelta_; }
  double FixedDeltaTime() const { return fixedDelta_; }
  void SetFixedDeltaTime(double dt);
  double TimeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t FrameCount() const { return frameCount_; }
  double TargetFrameRate() const { return frameRate_; }
  void SetTargetFrameRate(double fps);
  bool InFixedStep() const { return inFixedStep_; }
  // The app asks to end; the runner stops stepping once it sees the request.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // --- Application ------------------------------------------------------------------------------
  // The platform sends the app to the background and brings it back, and gives or takes its focus.
  // Frames keep stepping either way; each change raises its event once (true: paused, focused), and
  // repeating the current state raises nothing.
  void PauseApplication();
  void ResumeApplication();
  void SetApplicationFocus(bool focused);
  bool IsApplicationPaused() const { return applicationPaused_; }
  bool HasApplicationFocus() const { return applicationFocused_; }
  Event<bool> ApplicationPauseChanged;
  Event<bool> ApplicationFocusChanged;

  // --- Objects ----------------------------------------------------------------------------------
  // A new empty object under parent, or a root of the active scene.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* CreateObjectIn(Scene& scene, std::string name);
  // A deep copy of original (a template or a live object) under parent (or a root of the active
  // scene), keeping the original's name and local pose; references inside the original are remapped.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // The same, placed at a world pose.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, Vec3 position, Quat rotation);
  // Copies the object that owns the component and gives the copy's matching component.
  template <class T>
  T* Instantiate(const T& component, SceneObject* parent = nullptr);

  // Destroys an object (with its subtree) or a component at the end of this frame, or after a delay.
  void Destroy(Object* object, double delaySeconds = 0);
  void DestroyNow(Object* object);
  // Moves a root object to the persistent scene, which survives scene changes.
  void DontDestroyOnLoad(SceneObject* object);

  // Scene-wide lookups over every loaded scene (persistent last); active objects unless asked.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  SceneObject* FindByName(std::string_view name) const;  // active objects only
  SceneObject* FindByPath(std::string_view path) const;  // "Root/Child" from a scene root
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  void ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = true) const;

  // --- Scenes -----------------------------------------------------------------------------------
  Scene* ActiveScene() const { return active_; }
  // The active scene's name; empty when there is none.
  const std::string& ActiveSceneName() const;
  bool SetActiveScene(Scene* scene);
  Scene& PersistentScene() const { return *persistent_; }
  // Loaded scenes in load order (the persistent scene is not listed).
  std::vector<Scene*> Scenes() const;
  Scene* FindScene(std::string_view name) const;
  Scene* SceneByHandle(int handle) const;
  // An empty loaded scene made in code.
  Scene& CreateScene(std::string name);
  // Loads a scene of the build list (or of a loaded bundle) over the next frames.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Additive);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Additive);
  // Destroys the scene's objects at the next frame step and forgets the scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  bool IsSceneInBuild(std::string_view name) const;
  Event<Scene&> SceneLoaded;
  Event<Scene&> SceneUnloaded;
  Event<Scene*, Scene*> ActiveSceneChanged;

  // --- Services ---------------------------------------------------------------------------------
  Log& GetLog() { return log_; }
  // The content pack (defined with it, one layer up).
  Content& GetContent() const;
  FileSystem& Files() const { return *files_; }
  Preferences& Prefs() const { return *prefs_; }
  Random& Rand() const { return *random_; }
  Clock& LocalClock() const { return *clock_; }
  DeviceProfile& Device() const { return *device_; }
  MainThreadQueue& MainThread() const { return *mainThread_; }
  RoutineScheduler& Routines() const { return *routines_; }

  // An engine system, created on first use; systems take part in the frame by phase.
  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Transform changes are recorded for the physics sync only once something asks for them.
  void TrackTransformChanges() { trackTransforms_ = true; }
  // Hands the objects moved since the last call over in `into` (emptied first); the two lists
  // trade buffers, so a caller that keeps its list allocates nothing once both have grown.
  void TakeChangedTransforms(std::vector<Ref<SceneObject>>& into);

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class SceneLoader;

  struct PendingDestroy {
    std::shared_ptr<Object*> token;
    double at;
  };
  struct SceneLoad;  // an entry of the scene-load queue (WorldSceneLoads.h and .cpp)

  void AdvanceTime(double unscaledDelta);
  void RunStarts();
  void RunDestroys();
  void ProcessSceneLoads();
  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void CompactComponents();
  void QueueStart(Component& c);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void NotifyTransformChanged(SceneObject& object);
  void NotifyLayerChanged(SceneObject& object);
  void ActivateTree(SceneObject& root);
  void ActivateTrees(std::span<SceneObject* const> roots);
  SceneObject* AttachCopy(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Vec3* position = nullptr,
                         const Quat* rotation = nullptr);
  std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);
  void ClearScene(Scene& scene);
  EngineSystem* AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
  // Calls the hook on every system in phase order.
  template <class Hook>
  void RunSystems(Hook hook);
  EngineSystem* FindSystem(std::type_index type) const;

  WorldOptions options_;
  Log log_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<DeviceProfile> device_;
  std::unique_ptr<MainThreadQueue> mainThread_;
  std::unique_ptr<SceneSource> content_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;  // by phase, then in creation order
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<std::unique_ptr<SceneLoad>> loads_;

  // The components stepped each frame, in registration order, each beside its hooks: a hook's pass
  // skips the components without it reading only this list, never their own memory.
  struct FrameEntry {
    Component* component;
    uint8_t hooks;
  };
  template <class F>
  void StepComponents(uint8_t hook, F&& call);
  std::vector<FrameEntry> components_;
  size_t componentHoles_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<PendingDestroy> destroys_;
  bool trackTransforms_ = false;
  std::vector<Ref<SceneObject>> changedTransforms_;
  bool tempDataRoot_ = false;

  double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
  double fixedDelta_ = 0.02, fixedAccumulator_ = 0, timeScale_ = 1, frameRate_ = 60;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool applicationPaused_ = false;
  bool applicationFocused_ = true;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* World::Instantiate(const T& component, SceneObject* parent) {
  const SceneObject& owner = component.Owner();
  SceneObject* copy = Instantiate(owner, parent);
  if (!copy) return nullptr;
  // The copy's component sits at the same index as the original's.
  const auto& originals = owner.Components();
  for (size_t i = 0; i < originals.size(); ++i)
    if (originals[i].get() == &component && i < copy->Components().size())
      return dynamic_cast<T*>(copy->Components()[i].get());
  return copy->GetComponent<T>();
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  auto visit = [&](const std::unique_ptr<SceneObject>& root) {
    if (!found) found = root->GetComponentInChildren<T>(includeInactive);
  };
  for (const auto& s : scenes_)
    for (const auto& r : s->Roots()) visit(r);
  for (const auto& r : persistent_->Roots()) visit(r);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& s : scenes_)
    for (const auto& r : s->Roots()) r->GetComponentsInChildren(out, includeInactive);
  for (const auto& r : persistent_->Roots()) r->GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
T& World::System() {
  if (auto* existing = FindSystem(typeid(T))) return static_cast<T&>(*existing);
  return static_cast<T&>(*AddSystem(typeid(T), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindSystem() const {
  return static_cast<T*>(FindSystem(typeid(T)));
}

}  // namespace engine
