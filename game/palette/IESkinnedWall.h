#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IEWall.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {

// The room wall of decorate mode: it takes wallpapers, showing the applied one's sprite, and keeps
// the applied wallpaper under "wallpaper" in the scene file.
class IESkinnedWall : public IEWall {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> renderer;  // shows the applied wallpaper's sprite; default none

  // Run-time state:
  std::string currentWallpaperGuid;  // the applied wallpaper's template GUID, empty while none

  void VisitFields(engine::FieldVisitor& v) override;
  // A wallpaper is applied; anything else gets the wall's handling.
  bool OnHandleInteractee(IObject* interactee) override;
  // The node, with "wallpaper" once one was applied (a new object when no node was given).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Puts on the wallpaper the record names; nothing when it names none or no template.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
