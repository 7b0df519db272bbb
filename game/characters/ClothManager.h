#pragma once

#include "engine/core/Component.h"

namespace Core::Entities::Character_2 {

// The clothes manager of the older dress-up screen: no fields, no behaviour; its clothes-options
// controls name it.
class ClothManager : public engine::Component {};

}  // namespace Core::Entities::Character_2
