#include "game/objects/common/IOSimpleDrag.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOSimpleDrag::Init() {
  IObject::Init();
  id = Core::ID::SIMPLE;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::BOUNDARIES, Core::ID::WALL});
  // The sound player plays only what it has cached, as the prop's own set-up knows.
  SoundClip(pickSound.key);
  SoundClip(dropSound.key);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOSimpleDrag, "IOSimpleDrag");
