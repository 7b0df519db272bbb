#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/lib/ScriptRunner.h"

namespace engine {
class SceneObject;
class World;
}

namespace runner {

// The demo session the runner plays when it is given no script: from the start through the home
// screen, a world tile and a scene tile into a room; a prop dragged onto the table, a prop tapped,
// two props merged; back (the room is saved), into the room again (it is rebuilt), a floor up and
// back home. It drives the game only through play-script commands (pointers, the back key and a UI
// click), as a child would, and tells what happened in a few readable lines.
class DemoSession {
 public:
  using AccountFn = std::function<void(std::string_view)>;

  // The room the session plays in and its save file in the writable store.
  static constexpr const char* kRoom = "Home_Floor1";
  static constexpr const char* kRoomFile = "Home_Floor1.json";

  DemoSession(engine::World& world, ScriptDevice& device, AccountFn account);

  // Plays the whole road; false when a step could not be done (the reason is in Failure()).
  bool Run();
  const std::string& Failure() const { return failure_; }

  // The room's save file when the room was first left, and when it was left again after being
  // rebuilt from it without changes.
  const std::string& RoomFileAfterFirstVisit() const { return firstSave_; }
  const std::string& RoomFileAfterReturn() const { return secondSave_; }

 private:
  bool Fail(std::string reason);
  // Plays one play-script line.
  bool Do(const std::string& line);
  // Waits until the named scene is shown, then lets it settle.
  bool WaitForScene(std::string_view scene);
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  engine::SceneObject* Find(std::string_view name);
  bool Tap(std::string_view objectName);
  // Drops the object on another one and lets it settle.
  bool Drop(std::string_view objectName, std::string_view target);
  bool Back(std::string_view expectedScene);
  std::string ReadRoomFile();
  std::string SoundsSince(size_t firstPlay) const;

  engine::World& world_;
  ScriptRunner player_;
  AccountFn account_;
  std::string failure_;
  std::string firstSave_;
  std::string secondSave_;
};

}  // namespace runner
