/*
 * Fetches the run-wide values through the given world, so different worlds never share them.
 */
#include "game/core/interaction/InteractionStatics.h"

#include "engine/core/World.h"

namespace Core::Systems {

InteractionStatics& InteractionStatics::Of(engine::World& world) { return world.System<InteractionStatics>(); }

}  // namespace Core::Systems
