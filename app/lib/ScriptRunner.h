#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/lib/PlayScript.h"
#include "app/lib/ScriptDevice.h"

namespace engine {
class World;
}

namespace runner {

// Plays parsed script commands on a world. Waits step the world; press, move, release, back, click,
// pause and resume inject their event and step one frame so it takes effect before the next command;
// tap is a press and a release (two frames); drag presses, moves in even steps over its frames and
// releases.
class ScriptRunner {
 public:
  using AccountFn = std::function<void(std::string_view)>;

  ScriptRunner(engine::World& world, ScriptDevice& device, std::filesystem::path dataRoot, AccountFn account);

  // Runs the commands in order and stops at the first that fails, returning its line and reason.
  std::optional<ScriptError> Run(const std::vector<ScriptCommand>& commands);

 private:
  struct PointerState {
    bool pressed = false;
    engine::Vec2 position;
  };

  bool Execute(const ScriptCommand& c, std::string& error);
  bool Press(int pointer, const ScriptPoint& at, std::string& error);
  bool Move(int pointer, const ScriptPoint& at, std::string& error);
  bool Release(int pointer, const ScriptPoint* at, std::string& error);
  bool Drag(const ScriptCommand& c, std::string& error);
  bool WriteState(const std::string& name, std::string& error);
  bool Screenshot(const std::string& name, std::string& error);
  PointerState& State(int pointer) { return pointers_[pointer + 1]; }

  engine::World& world_;
  ScriptDevice& device_;
  std::filesystem::path dataRoot_;
  AccountFn account_;
  std::array<PointerState, 11> pointers_;  // the mouse (-1) first, then touches 0..9
};

}  // namespace runner
