#pragma once

#include <filesystem>
#include <memory>

#include "app/lib/ContentStart.h"
#include "engine/core/World.h"

namespace shipped_pack {

// A world on the shipped content pack, started as the runner starts it: its bundles loaded and its
// first scene loading. An empty data folder means a fresh temporary one.
inline std::unique_ptr<engine::World> Start(std::filesystem::path data = {}) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.dataRoot = std::move(data);
  auto world = std::make_unique<engine::World>(options);
  runner::LoadContentBundles(*world);
  return world;
}

}  // namespace shipped_pack
