#pragma once

#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

// A body accessory: an ordinary prop that a character's accessory holders take and keep.
class IOAccessory : public IOSimple {};

}  // namespace Core::Entities
