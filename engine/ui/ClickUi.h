#pragma once

#include <string_view>

namespace engine {

class World;

// Clicks a UI object by its path from a scene root ("Canvas/Panel/Button"), for play scripts.
// An object with a rectangle on a canvas gets a press and a release injected at its centre (they
// reach it in the next frame); one without (or whose rectangle shows nothing to hit) has its click
// handler called at once. False, with a log line, when the object is missing, inactive, not
// interactable, covered by another element at its centre, or has nothing that takes a click.
bool ClickUi(World& world, std::string_view path);

}  // namespace engine
