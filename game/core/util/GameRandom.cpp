#include "game/core/util/GameRandom.h"

#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace Library::Extensions {

engine::Random& GameRandom() {
  // Without a world (a helper called outside the game) a fixed-seed source keeps results defined.
  static engine::Random fallback(1);
  engine::World* world = engine::World::Current();
  return world ? world->Rand() : fallback;
}

}  // namespace Library::Extensions
