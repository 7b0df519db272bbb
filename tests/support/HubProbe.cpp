/*
 * Registers the probe with the engine's type registry as "HubProbe".
 */
#include "support/HubProbe.h"

#include "engine/core/TypeRegistry.h"

using hub_test::HubProbe;
ENGINE_REGISTER_TYPE(HubProbe, "HubProbe");
