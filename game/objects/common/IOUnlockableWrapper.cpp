#include "game/objects/common/IOUnlockableWrapper.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"

bool IOUnlockableWrapper::IsUnlocked() {
  return !IsUnlockable || GetWorld().Prefs().GetInt(templateGuid + "_unlockable", 0) == 1;
}

void IOUnlockableWrapper::SetUnlocked(bool unlocked) {
  GetWorld().Prefs().SetInt(templateGuid + "_unlockable", unlocked ? 1 : 0);
}

ENGINE_REGISTER_TYPE(IOUnlockableWrapper, "IOUnlockableWrapper");
