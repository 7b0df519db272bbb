#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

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

// Plays a script's text on the world through the engine device, as the runner does; the first
// failing command, if any. A script that does not parse fails the test.
inline std::optional<runner::ScriptError> Play(engine::World& world, const std::string& text) {
  auto parsed = runner::ParsePlayScript(text);
  EXPECT_FALSE(parsed.error) << text;
  runner::EngineDevice device(world);
  runner::ScriptRunner player(world, device, world.Files().DataRoot(), nullptr);
  return player.Run(parsed.commands);
}

}  // namespace shipped_pack
