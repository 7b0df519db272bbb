/*
 * Lets a prop that is still locked be placed once after each set-up, and registers the coin-locked
 * kinds under their names. The kinds have no source file of their own here, so their registrations
 * stand beside that of IOUnlockableSimple.
 */
#include "game/objects/common/IOUnlockable.h"

#include "engine/core/TypeRegistry.h"
#include "game/objects/common/IOUnlockableKinds.h"

void IOUnlockableSimple::Init() {
  IOUnlockable::Init();
  handledOnce = false;
}

bool IOUnlockableSimple::OnHandleInteractor(Core::Entities::IEntity* entity) {
  // While locked, the first call passes and sets the flag, and the second returns false; once
  // unlocked, the flag no longer matters.
  if (!IsUnlocked() && handledOnce) return false;
  handledOnce = true;
  // Calls IOSimple directly, because the override in IOUnlockable returns false while locked and
  // would stop the first placement too.
  return IOSimple::OnHandleInteractor(entity);
}

ENGINE_REGISTER_TYPE(IOUnlockableSimple, "IOUnlockableSimple");
ENGINE_REGISTER_TYPE(IOUnlockableSimpleTap, "IOUnlockableSimpleTap");
ENGINE_REGISTER_TYPE(IOUnlockableRotatingFiller, "IOUnlockableRotatingFiller");
ENGINE_REGISTER_TYPE(IOUnlockableEatableItem, "IOUnlockableEatableItem");
ENGINE_REGISTER_TYPE(UnlockableScarf, "UnlockableScarf");
ENGINE_REGISTER_TYPE(IOUnlockableAnimatedDoor, "IOUnlockableAnimatedDoor");
ENGINE_REGISTER_TYPE(IOUnlockableTrolly_Princess, "IOUnlockableTrolly_Princess");
ENGINE_REGISTER_TYPE(IOUnlockableRocket, "IOUnlockableRocket");
ENGINE_REGISTER_TYPE(IOUnlockableMagnifyingGlass, "IOUnlockableMagnifyingGlass");
ENGINE_REGISTER_TYPE(UnlockableEyeWear, "UnlockableEyeWear");
ENGINE_REGISTER_TYPE(UnlockableHeadWear, "UnlockableHeadWear");
