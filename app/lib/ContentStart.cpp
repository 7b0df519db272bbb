/*
 * Gets a world ready to play in two separate steps: the bundles on disk are loaded in sorted
 * order, and scene 0 of the build list is loaded by stepping the world by hand, for at most 120
 * frames.
 */
#include "app/lib/ContentStart.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"

namespace runner {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxLoadFrames = 120;
}

std::vector<std::string> LoadContentBundles(engine::World& world) {
  std::vector<std::string> names, loaded;
  std::error_code ec;
  const fs::path dir = world.GetContent().Root() / "bundles";
  // An empty root would turn dir into the relative path "bundles", looked up in the current
  // folder.
  if (world.GetContent().Root().empty() || !fs::is_directory(dir, ec)) return loaded;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") names.push_back("bundles/" + entry.path().stem().string());
  // Directory iteration has no defined order; sorting gives every run the same load order.
  std::sort(names.begin(), names.end());
  for (const auto& name : names)
    if (world.GetContent().LoadBundle(name)) loaded.push_back(name);
  return loaded;
}

engine::Scene* LoadFirstScene(engine::World& world) {
  const auto& scenes = world.GetContent().Build().scenes;
  if (scenes.empty()) return nullptr;
  auto op = world.LoadSceneAsync(0, engine::LoadMode::Single);
  for (int i = 0; i < kMaxLoadFrames && !op->IsDone(); ++i) world.Step();
  // Running out of frames counts as a failure, just like a failed load.
  if (!op->IsDone() || op->Failed()) return nullptr;
  return world.FindScene(scenes[0]);
}

}  // namespace runner
