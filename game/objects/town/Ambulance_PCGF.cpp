/*
 * Registers the ambulance under its type name and supplies the arrival hook, one log line per
 * call.
 */
#include "game/objects/town/Ambulance_PCGF.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Ambulance_PCGF, "Ambulance_PCGF");

void Ambulance_PCGF::OnArrivalStep() { GetWorld().GetLog().Info("Coming"); }

}  // namespace Core::Entities
