/*
 * Hands a part its cat and that cat's hub, or null for both.
 */
#include "game/characters/Cat_Part.h"

#include "game/characters/Cat_Character.h"

namespace _Brindlewood::Scripts {

void Cat_Part::ReInitialize(Cat_Character* owner) {
  cat = owner;
  SetISystem(owner ? owner->GetISystem() : nullptr);
}

}  // namespace _Brindlewood::Scripts
