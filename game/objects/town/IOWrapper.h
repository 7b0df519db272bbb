#pragma once

#include "game/core/entities/IObject.h"

// A group object that moves and saves several child entities as one; an entity inside one reports
// the wrapper's template GUID as its static-object GUID.
class IOWrapper : public Core::Entities::IObject {};
