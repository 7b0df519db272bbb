#pragma once

#include "game/core/util/Utilities.h"

namespace Common::Scripts::Base::Library {

// The shared base library's helpers (the random picks among them) are the game's own.
using Utilities = ::Utilities;

}  // namespace Common::Scripts::Base::Library
