#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace runner {

struct RunnerOptions {
  std::filesystem::path content;  // the content pack
  std::filesystem::path data;     // the app's data folder; empty: the per-user default
  std::filesystem::path script;   // a play script; empty: none
  std::filesystem::path services; // outside-service outcomes (JSON); empty: the script's, else the data folder's
  std::optional<int> frames;      // frames to play after the script (or alone)
  bool echoLog = false;           // print the engine log while playing (always with a script or --frames)
  bool window = false;            // play live in a window in place of the demo session
  uint64_t seed = 1;
};

// Reads the command line into options. Returns an exit code when the program should stop at once
// (--help, or a usage error already printed).
std::optional<int> ParseOptions(int argc, char** argv, RunnerOptions& options);

}  // namespace runner
