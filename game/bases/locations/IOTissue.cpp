/*
 * Gives the prop its own id, adds a toilet to its release partners and answers a dump by
 * destroying its object.
 */
#include "game/bases/locations/IOTissue.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace PrincessCastle {

void IOTissue::Init() {
  IOSimple::Init();
  id = Core::ID::TISSUE;
  onReleaseFilter.AddInteractors({Core::ID::TOILET});
}

bool IOTissue::OnDump() {
  DestroySceneObject();
  return true;
}

}  // namespace PrincessCastle

ENGINE_REGISTER_TYPE(PrincessCastle::IOTissue, "IOTissue");
