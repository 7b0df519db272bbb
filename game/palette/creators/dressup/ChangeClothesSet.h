#pragma once

#include "engine/core/Component.h"

namespace DressUp {

// A marker of the dress-up screen's content: no fields, no behaviour.
class ChangeClothesSet : public engine::Component {};

}  // namespace DressUp
