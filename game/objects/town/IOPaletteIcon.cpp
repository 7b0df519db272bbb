/*
 * Marks the object static when it starts and answers a tap with a log line naming its owner.
 */
#include "game/objects/town/IOPaletteIcon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void IOPaletteIcon::Init() { isStatic = true; }

bool IOPaletteIcon::OnTap(engine::Vec2, int) {
  GetWorld().GetLog().Info("Tap huaa " + Owner().Name());
  return true;
}

ENGINE_REGISTER_TYPE(IOPaletteIcon, "IOPaletteIcon");
