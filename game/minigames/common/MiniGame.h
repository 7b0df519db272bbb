#pragma once

#include "engine/core/Component.h"

// The base of every full-screen mini-game. The scene loader keeps the one found in the first scene
// when that scene has no hub.
class MiniGame : public engine::Component {};
