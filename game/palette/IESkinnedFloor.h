#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {

// The room floor of decorate mode: it takes floor coverings, showing the applied one's sprite, and
// keeps the applied covering under "floorpaper" in the scene file.
class IESkinnedFloor : public IEntity {
 public:
  // Content fields: none (the covering's sprite goes to the floor's own renderer).

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> renderer;  // the floor's sprite renderer, taken on set-up
  std::string currentFloorpaperGuid;             // the applied covering's template GUID, empty while none

  // Takes the floor's sprite renderer.
  void Init() override;
  // A floor covering is applied; anything else is refused.
  bool OnHandleInteractee(IObject* interactee) override;
  // The node, with "floorpaper" once one was applied (a new object when no node was given).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Puts on the covering the record names; nothing when it names none or no template.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
