/*
 * Looks the system up through the current world on each call.
 */
#include "game/progression/legacy/Globals.h"

#include "engine/core/World.h"

Globals* Globals::Of() {
  engine::World* world = engine::World::Current();
  return world ? &world->System<Globals>() : nullptr;
}
