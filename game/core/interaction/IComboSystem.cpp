#include "game/core/interaction/IComboSystem.h"

#include "engine/core/TypeRegistry.h"

using Core::Systems::IComboSystem;
ENGINE_REGISTER_TYPE(IComboSystem, "IComboSystem");
