#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/World.h"

namespace engine {

class AsyncOperation;

// One entry of the world's scene-load queue: a load (stage 0 reads the scene file, stage 1 builds
// and activates the scene, one stage a frame) or an unload (done in one stage). Only the world's own
// sources include this.
struct World::SceneLoad {
  enum class Kind { Load, Unload } kind = Kind::Load;
  std::shared_ptr<AsyncOperation> op;
  std::string name;
  LoadMode mode = LoadMode::Additive;
  int stage = 0;
  int unloadHandle = 0;                        // the scene an unload forgets
  std::shared_ptr<const nlohmann::json> data;  // the scene file a load read in stage 0
};

}  // namespace engine
