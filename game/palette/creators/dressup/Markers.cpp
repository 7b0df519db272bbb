// Registers the dress-up screen's markers so content can name them.
#include "engine/core/TypeRegistry.h"
#include "game/palette/creators/dressup/Assets.h"
#include "game/palette/creators/dressup/ChangeClothesSet.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(Assets, "Assets");
ENGINE_REGISTER_TYPE(ChangeClothesSet, "ChangeClothesSet");

}  // namespace DressUp
