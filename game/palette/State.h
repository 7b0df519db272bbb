#pragma once

namespace Core::Systems::Palette {

// Whether a palette panel shows: NA while its mode is not active.
enum class State { NA = -1, Hidden = 0, Visible = 1 };

}  // namespace Core::Systems::Palette
