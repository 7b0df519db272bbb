#pragma once

#include <memory>
#include <string>

#include "engine/window/GameWindow.h"

namespace engine {
class World;
}

namespace runner {

// The game's screen picture in the window: portrait, nine by sixteen, drawn at the size the window
// can hold at 60 frames a second.
engine::WindowSettings LiveWindowSettings();

// A new window from the window module beside the running program; nullptr with the reason in error
// when the module cannot be loaded (it needs SDL2, which only --window asks for).
std::unique_ptr<engine::GameWindow> LoadGameWindow(std::string& error);

// Saves the scene being played as leaving it does (a scene change under way is let finish first),
// stepping the world until the save is written. False when no scene loader runs or it did not end.
bool SaveSceneOnClose(engine::World& world);

}  // namespace runner
