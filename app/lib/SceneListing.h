#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace runner {

// The lines of the play script's list command, a title and a small table each.

// Every active entity of the loaded scenes in hierarchy order: its path, world position, entity id
// and the path of what it stands on.
std::vector<std::string> EntityTable(const engine::World& world);

// Every active UI object that takes a click: its path, the text shown on it, and whether it can be
// clicked now.
std::vector<std::string> UiTable(const engine::World& world);

}  // namespace runner
