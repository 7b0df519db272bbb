#include "engine/core/World.h"

int main() {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_SOURCE_DIR "/content";
  options.echoLog = true;
  engine::World world(options);
  world.StepFrames(10);
  return 0;
}
