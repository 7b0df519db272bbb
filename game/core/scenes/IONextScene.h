#pragma once

#include "game/core/scenes/IOTapOnlyTile.h"

namespace Core::Enitites {

// The "next" tile of a menu.
class IONextScene : public IOTapOnlyTile {};

}  // namespace Core::Enitites
