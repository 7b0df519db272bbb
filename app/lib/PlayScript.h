#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Where a script point lies: world units (through the main camera), screen pixels (origin lower
// left), or wherever a named object is when the command runs.
enum class PointSpace { World, Screen, Object };

struct ScriptPoint {
  PointSpace space = PointSpace::World;
  float x = 0, y = 0;
  std::string object;  // Object: the name or path of the object
};

// One line of a play script.
struct ScriptCommand {
  enum class Kind { WaitFrames, WaitSeconds, Press, Move, Release, Drag, Tap, Back, Click, Screenshot, State, Log,
                    Drop, ClickLabel, ExpectObject, ExpectScene, ExpectLog, List, Pause, Resume,
                    Services, OpenScene };

  Kind kind = Kind::WaitFrames;
  int line = 0;          // 1-based line of the script file
  int frames = 0;        // wait: frames; drag, drop: frames the moves take
  double seconds = 0;    // wait: seconds
  int pointer = 0;       // 0..9 for touches, -1 for the mouse
  ScriptPoint from;      // press, move, tap, drag start, the object dropped; release when given
  ScriptPoint to;        // drag end; what the object is dropped on
  bool hasPoint = false;  // release: whether a point was given
  // click: object path; click label: the label's text; screenshot, state: file name; log: message;
  // expect object, scene: its name; expect log: the text looked for; list: "ui" for the UI objects;
  // services: the outcomes file, relative to the script; open scene: the scene's name
  std::string text;
  std::string on;        // expect object: what it must stand on (empty: only that it is there)
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::optional<ScriptError> error;  // the first bad line; commands are then incomplete
};

// Parses a play script: one command per line, blank lines and '#' comments skipped.
ParsedScript ParsePlayScript(std::string_view text);

// A short readable form of a command for the runner's account ("drag 0 world (1, 2) to (3, 4) over 20").
std::string Describe(const ScriptCommand& command);

}  // namespace runner
