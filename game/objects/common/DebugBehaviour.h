#pragma once

#include "engine/core/Component.h"

// A marker some templates carry while they are being made; it does nothing in play.
class DebugBehaviour : public engine::Component {};
