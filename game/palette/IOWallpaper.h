#pragma once

#include "game/core/entities/IObject.h"

namespace engine {
class Sprite;
}

namespace Core::Entities {

// A wallpaper: a covering whose sprite a skinned wall takes on.
class IOWallpaper : public IObject {
 public:
  // Content fields: none (the covering shows its sprite through its own renderer).

  void Init() override;
  // Wherever it is let go, it re-skins the room's wall and is gone.
  void OnReleased() override;
  // The covering's own sprite (none without a sprite renderer).
  engine::Sprite* GetSprite();
};

}  // namespace Core::Entities
