#pragma once

#include <string_view>

#include "engine/math/Color.h"

namespace Core::Entities {

// The marker colours of a paint board.
enum class colors { RED = 0, BLUE = 1, GREEN = 2, WHITE = 3, yellow = 4, violet = 5 };

// The pen colour of a marker colour, alpha 1; the name as the log shows it.
engine::Color PenColourOf(colors colour);
std::string_view NameOf(colors colour);

}  // namespace Core::Entities
