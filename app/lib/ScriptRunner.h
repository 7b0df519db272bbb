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
namespace Core::Entities {
class IObject;
}

namespace runner {

// Plays parsed script commands on a world. Waits step the world; press, move, release, back, click,
// pause and resume inject their event and step one frame so it takes effect before the next
// command; tap is a press and a release (two frames); drag presses, moves in even steps over its
// frames and releases.
// Drop carries an object so that the object itself, not the finger, ends over the target. Open
// scene finds the way through the tiles from the scene shown and taps along it, each tap once the
// scene it stands in is shown. Named
// objects are looked up when their command runs. Expectations step frames until they hold, for at
// most kExpectFrames, and fail the script then.
class ScriptRunner {
 public:
  using AccountFn = std::function<void(std::string_view)>;

  // How long an expectation may take to come true: 20 s at 60 frames a second.
  static constexpr int kExpectFrames = 1200;

  ScriptRunner(engine::World& world, ScriptDevice& device, std::filesystem::path dataRoot, AccountFn account);

  // Runs the commands in order and stops at the first that fails, returning its line and reason.
  std::optional<ScriptError> Run(const std::vector<ScriptCommand>& commands);

 private:
  struct PointerState {
    bool pressed = false;
    engine::Vec2 position;
  };

  bool Execute(const ScriptCommand& c, std::string& error);
  void Account(std::string_view line);
  // A world or screen point for a script point: an object's aim point when it is named.
  bool Resolve(const ScriptPoint& at, ScriptPoint& out, std::string& error);
  bool Press(int pointer, const ScriptPoint& at, std::string& error);
  bool Move(int pointer, const ScriptPoint& at, std::string& error);
  bool Release(int pointer, const ScriptPoint* at, std::string& error);
  bool Drag(const ScriptCommand& c, std::string& error);
  bool Drop(const ScriptCommand& c, std::string& error);
  // Keeps the finger on a world point for the frames: a finger near the view's edge scrolls the
  // room under it, and a player follows the goal with it rather than holding still on the glass.
  bool HoldOn(int pointer, engine::Vec2 finger, int frames, std::string& error);
  // Where the centre of the dropped object must come: over the top of a surface the target holds
  // (its lower edge halfway into the surface), else over the target's centre or the world point.
  bool DropGoal(Core::Entities::IObject& item, const ScriptPoint& on, engine::Vec2& goal, std::string& error);
  // The movable object pointer holds, if any.
  Core::Entities::IObject* HeldBy(int pointer) const;
  // Where the object stands now, for the account.
  std::string Whereabouts(std::string_view name) const;
  bool Click(std::string_view path, std::string& error);
  bool StepUntil(const std::function<bool()>& holds);
  bool ExpectObject(const ScriptCommand& c, std::string& error);
  bool ExpectScene(const std::string& scene, std::string& error);
  bool OpenScene(const std::string& scene, std::string& error);
  bool ExpectLog(const std::string& text, std::string& error);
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
