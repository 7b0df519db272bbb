#include "game/minigames/common/MiniGame.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MiniGame, "MiniGame");
