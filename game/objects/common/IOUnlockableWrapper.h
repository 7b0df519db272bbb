#pragma once

#include "game/core/entities/IObject.h"

// The coin-unlockable wrapper object: locked while it is coin-unlockable and the preference named
// by its template GUID followed by "_unlockable" is not 1.
class IOUnlockableWrapper : public Core::Entities::IObject {
 public:
  // Content fields: none (the object's; the lock is a preference).

  bool IsUnlocked();
  void SetUnlocked(bool unlocked);
};
