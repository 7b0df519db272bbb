#pragma once

#include "engine/core/Component.h"

namespace _Brindlewood::Scripts {

// A marker component of some canvas templates; it has no fields and does nothing.
class CanvasGroupExtension : public engine::Component {};

}  // namespace _Brindlewood::Scripts
