#include "game/core/interaction/TrashSystem.h"

#include "engine/core/TypeRegistry.h"

using Core::Systems::TrashSystem;
ENGINE_REGISTER_TYPE(TrashSystem, "TrashSystem");
