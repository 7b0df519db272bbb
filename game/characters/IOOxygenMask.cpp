/*
 * Sets up a mask that starts on its holder and accepts three kinds of partner.
 */
#include "game/characters/IOOxygenMask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOOxygenMask, "IOOxygenMask");

void IOOxygenMask::VisitFields(engine::FieldVisitor& v) {
  Tethered::VisitFields(v);
  ENGINE_FIELD(v, parentObj);
}

void IOOxygenMask::Init() {
  MaskWear::Init();
  id = ID::OXYGENMASK;
  // Must follow MaskWear::Init, as it clears any partners added there.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER, ID::WALL, ID::GROUND});
  StartAtHome();
  // Read after StartAtHome, so that it is relative to the holder.
  initPos = LocalPosition();
}

}  // namespace Core::Entities::Character_2::Wearable
