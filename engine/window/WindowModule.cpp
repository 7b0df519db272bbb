#include "engine/window/SdlGameWindow.h"

// The window module's one entry point, found by name once the runner has loaded the module.
extern "C" __attribute__((visibility("default"))) engine::GameWindow* TovikCreateGameWindow() {
  return new engine::SdlGameWindow();
}
