#include "game/objects/common/IOSimpleDrag.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"

namespace Core::Entities {

void IOSimpleDrag::Init() {
  IObject::Init();
  id = Core::ID::SIMPLE;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::BOUNDARIES, Core::ID::WALL});
  // The sound player plays only what it has cached, as the prop's own set-up knows.
  if (Core::Systems::InteractiveSystem* hub = GetISystem(); hub && hub->Audio) {
    hub->Audio->GetAudioClip(pickSound.key);
    hub->Audio->GetAudioClip(dropSound.key);
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOSimpleDrag, "IOSimpleDrag");
