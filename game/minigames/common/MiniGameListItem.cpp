/*
 * Registers the empty marker component with the type registry.
 */
#include "game/minigames/common/MiniGameListItem.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MiniGameListItem, "MiniGameListItem");
