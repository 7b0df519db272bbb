/*
 * Takes the plain prop set-up and then overrides the id and adds the clothing machine to what a
 * release can act on.
 */
#include "game/objects/town/IOWool.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

void IOWool::Init() {
  IOSimple::Init();
  id = Core::ID::WOOL;
  onReleaseFilter.AddInteractors({Core::ID::CLOTHING_MACHINE});
}

ENGINE_REGISTER_TYPE(IOWool, "IOWool");
