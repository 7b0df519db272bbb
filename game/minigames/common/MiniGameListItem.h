#pragma once

#include "engine/core/Component.h"

// Marks an entry of a games list in content; it has no fields and does nothing.
class MiniGameListItem : public engine::Component {};
