#include "game/characters/EyeWear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(EyeWear, "EyeWear");

void EyeWear::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, is3Dgoggle);
  ENGINE_FIELD(v, AlphaSprite);
}

void EyeWear::Init() {
  InitWorn(ID::EYE_WEAR, {}, {ID::CHARACTER, ID::FOUR_LEGGED}, OrderReset::Always, StaysOn::CharacterOrAnimal, true);
}

}  // namespace Core::Entities::Character_2::Wearable
