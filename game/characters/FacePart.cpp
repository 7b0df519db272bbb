/*
 * Sets up loose face parts as worn items by handing InitWorn their id, their interactor lists and
 * their rules for order and letting go. Eyebrow, Eyes and Nose share one setup, while Mouth has
 * its own.
 */
#include "game/characters/FacePart.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/util/Vector3Extension.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(Eyebrow, "Eyebrow");
ENGINE_REGISTER_TYPE(Eyes, "Eyes");
ENGINE_REGISTER_TYPE(Nose, "Nose");
ENGINE_REGISTER_TYPE(Mouth, "Mouth");

void FacePart::Init() {
  InitWorn(ID::HAIR_WEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER}, OrderReset::UnlessOnCharacter, StaysOn::Character, true);
}

engine::Vec3 FacePart::OnPositionUpdate(engine::Vec3 position) {
  // Logged before the base filter runs, so the position in the log can differ from the one
  // returned.
  GetWorld().GetLog().Info("PositionUpdate " + Library::Extensions::Vector3Extension::ToString(position, false));
  return WornItem::OnPositionUpdate(position);
}

// Unlike the other parts, the first id list is empty and the mouth stays on nothing.
void Mouth::Init() {
  InitWorn(ID::EYE_WEAR, {}, {ID::CHARACTER}, OrderReset::UnlessOnCharacter, StaysOn::Nothing, true);
}

}  // namespace Core::Entities::Character_2::Wearable
