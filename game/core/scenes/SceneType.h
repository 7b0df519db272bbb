#pragma once

#include <string_view>

// The kind of a scene being shown or opened.
enum class SceneType { NONE = 0, GAME_SCENE = 1, SCENE_SELECTION = 2, MINI_GAME = 3, PRE_SCENE_SELECTION = 4 };

// "GAME_SCENE" and so on; "NONE" for NONE.
std::string_view SceneTypeName(SceneType type);
