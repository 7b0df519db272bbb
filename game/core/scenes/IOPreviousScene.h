#pragma once

#include "game/core/scenes/IOTapOnlyTile.h"

namespace Core::Enitites {

// The "previous" tile of a menu.
class IOPreviousScene : public IOTapOnlyTile {};

}  // namespace Core::Enitites
