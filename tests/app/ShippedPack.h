#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <unistd.h>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/PlayScript.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/SceneObject.h"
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

// The whole text of a file; empty when it cannot be read.
inline std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The component T of the one object the runner's name finds; a miss fails the test.
template <class T>
T* Find(engine::World& world, const char* name) {
  std::string error;
  engine::SceneObject* object = runner::FindOne(world, name, error);
  EXPECT_NE(object, nullptr) << error;
  return object ? object->GetComponent<T>() : nullptr;
}

// The record of a saved room's "items" that carries the name, if any.
inline const nlohmann::json* RoomItem(const nlohmann::json& room, const std::string& name) {
  if (!room.is_object() || !room.contains("items") || !room["items"].is_array()) return nullptr;
  for (const auto& item : room["items"])
    if (item.is_object() && item.value("name", "") == name) return &item;
  return nullptr;
}

// How many records anywhere under the node name the template GUID: an object saved twice, or
// lost, shows here.
inline int CountGuid(const nlohmann::json& node, const std::string& guid) {
  int n = 0;
  if (node.is_object()) {
    n += node.contains("guid") && node["guid"] == guid;
    for (const auto& [key, value] : node.items()) n += CountGuid(value, guid);
  } else if (node.is_array()) {
    for (const auto& value : node) n += CountGuid(value, guid);
  }
  return n;
}

// A road played on the shipped pack through the real device, on a data folder of its own (named
// after the road and the process, so test processes side by side never share one) that a restart
// keeps and the end of the test removes. Base is ::testing::Test, or TestWithParam for a table of
// roads.
template <class Base>
class RoadTestOn : public Base {
 protected:
  explicit RoadTestOn(std::string folder) : folder_(std::move(folder)) {}
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / (folder_ + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    Boot();
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(data);
  }
  // What a road sets on the world before its first scene loads (a version, the services' outcomes).
  virtual void BeforeFirstScene(engine::World&) {}
  void Boot() {
    world.reset();
    world = Start(data);
    BeforeFirstScene(*world);
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  }
  // The game quits and starts again on the same data folder.
  void Restart() { Boot(); }
  void Play(const std::string& script) {
    auto error = shipped_pack::Play(*world, script);
    ASSERT_FALSE(error) << "line " << error->line << ": " << error->message;
  }
  // The shipped play script of content/plays/ by its file name, played through.
  void PlayShipped(const std::string& file) {
    Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / file));
  }

  std::filesystem::path data;
  std::unique_ptr<engine::World> world;

 private:
  std::string folder_;
};

class RoadTest : public RoadTestOn<::testing::Test> {
 protected:
  using RoadTestOn::RoadTestOn;
};

}  // namespace shipped_pack
