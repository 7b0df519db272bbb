// The world's scene-load queue: the loads and unloads asked for, and the one stage of each that
// every frame runs at its end.
#include "engine/core/WorldSceneLoads.h"

#include <nlohmann/json.hpp>

#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneSource.h"

namespace engine {

// Only queues the request: the file is read and the scene built later by ProcessSceneLoads, so the
// caller follows the returned operation. An unknown name queues nothing and returns an operation
// that has already failed.
std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadMode mode) {
  auto load = std::make_unique<SceneLoad>();
  load->op = std::make_shared<AsyncOperation>();
  load->name = std::string(name);
  load->mode = mode;
  if (!content_->HasScene(name)) {
    log_.Errorf("Scene '{}' couldn't be loaded: it is not in the build list or a loaded bundle", name);
    load->op->Fail();
    return load->op;
  }
  // Take the operation before the move, which leaves load null.
  auto op = load->op;
  loads_.push_back(std::move(load));
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex, LoadMode mode) {
  const std::string* name = content_->SceneNameAt(buildIndex);
  if (!name) {
    log_.Errorf("Scene with build index {} couldn't be loaded: the build list has no such index", buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    op->Fail();
    return op;
  }
  return LoadSceneAsync(*name, mode);
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(Scene* scene) {
  auto load = std::make_unique<SceneLoad>();
  load->kind = SceneLoad::Kind::Unload;
  load->op = std::make_shared<AsyncOperation>();
  if (!scene || scene->persistent_ || !SceneByHandle(scene->handle_)) {
    log_.Warning("UnloadSceneAsync: the scene is not loaded");
    load->op->Fail();
    return load->op;
  }
  // Keep the handle, not the pointer: an earlier queue entry may destroy the scene before this one
  // runs, and a lookup by handle then gives null.
  load->unloadHandle = scene->handle_;
  load->name = scene->name_;
  auto op = load->op;
  loads_.push_back(std::move(load));
  return op;
}

void World::ProcessSceneLoads() {
  // One stage of every pending load per frame: read the file, then build and activate the scene.
  std::vector<std::unique_ptr<SceneLoad>> pending = std::move(loads_);
  // Event handlers below may ask for more loads. Those land in loads_, not in the list being
  // walked.
  loads_.clear();
  std::vector<std::unique_ptr<SceneLoad>> keep;
  for (auto& load : pending) {
    if (load->kind == SceneLoad::Kind::Unload) {
      Scene* scene = SceneByHandle(load->unloadHandle);
      if (scene) {
        ClearScene(*scene);
        scene->loaded_ = false;
        // Holds the scene past its erase from scenes_, so both events below still get a live
        // object.
        std::unique_ptr<Scene> owned;
        for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
          if (it->get() == scene) {
            owned = std::move(*it);
            scenes_.erase(it);
            break;
          }
        if (active_ == scene) {
          active_ = scenes_.empty() ? nullptr : scenes_.front().get();
          ActiveSceneChanged.Invoke(scene, active_);
        }
        SceneUnloaded.Invoke(*scene);
      }
      // Also reached when the scene was already gone, so a second unload of the same scene
      // completes too.
      load->op->Complete();
      continue;
    }
    // A load takes two calls: queued before the end of frame 10, it is read there and built at the
    // end of frame 11.
    if (load->stage == 0) {
      load->data = content_->ReadScene(load->name);
      if (!load->data) {
        load->op->Fail();
        continue;
      }
      load->op->SetProgress(0.5f);
      load->stage = 1;
      keep.push_back(std::move(load));
      continue;
    }
    // Old scenes go only after the new file was read, so a failed read leaves them in place.
    if (load->mode == LoadMode::Single) {
      // Every scene is emptied before the first SceneUnloaded handler runs.
      for (auto& s : scenes_) ClearScene(*s);
      for (auto& s : scenes_) {
        s->loaded_ = false;
        SceneUnloaded.Invoke(*s);
      }
      scenes_.clear();
      active_ = nullptr;
    }
    Scene& scene = CreateScene(load->name);
    static const nlohmann::json empty = nlohmann::json::array();
    auto found = load->data->find("objects");
    const nlohmann::json& objects = found != load->data->end() ? *found : empty;
    auto roots = content_->BuildSceneObjects(objects, "scene '" + load->name + "'");
    std::vector<SceneObject*> placed;
    for (auto& r : roots) {
      SceneObject* o = r.get();
      scene.roots_.push_back(std::move(r));
      o->SetSceneRecursive(&scene);
      placed.push_back(o);
    }
    // The empty scene a world starts with gives way to the first scene loaded.
    if (!active_ || load->mode == LoadMode::Single ||
        (active_->name_ == "Untitled" && active_->roots_.empty() && active_->buildIndex_ < 0)) {
      Scene* placeholder = active_;
      SetActiveScene(&scene);
      // Erased only after active_ has moved on, and without a SceneUnloaded event.
      if (placeholder && placeholder != &scene && placeholder->name_ == "Untitled" && placeholder->roots_.empty()) {
        for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
          if (it->get() == placeholder) {
            scenes_.erase(it);
            break;
          }
      }
    }
    // All roots are in the scene by now, so code run by activation can find any of them through
    // the world's lookups.
    ActivateTrees(placed);
    SceneLoaded.Invoke(scene);
    load->op->Complete();
  }
  // Requests made during this pass queue behind the loads waiting for their second stage.
  for (auto& l : loads_) keep.push_back(std::move(l));
  loads_ = std::move(keep);
}

}  // namespace engine
