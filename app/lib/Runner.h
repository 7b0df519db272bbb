#pragma once

#include "app/lib/Options.h"

namespace runner {

// Starts a world on the content pack and data folder, loads the build list's first scene, plays the
// script (if any) and the requested frames, and prints the engine log and a short account.
// Returns the process exit code: 0 when everything ran, 1 for a bad folder, script or command.
int Run(const RunnerOptions& options);

}  // namespace runner
