#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/scenes/IOTapOnlyTile.h"
#include "game/core/scenes/SceneConfig.h"

namespace engine {
class Animator;
class SceneObject;
}

// The tile of the game's own world with its level gate: below unlockedAtLevel it is greyed, says at
// which level it opens and ignores taps; otherwise a tap opens its scene after a short delay. The
// level is read once, when the tile is created.
class BrindlewoodSelectionItem : public Core::Enitites::IOTapOnlyTile {
 public:
  static constexpr const char* NoWorldName = "GAME_PLAY";  // upper-case, names no world

  // Content fields (keys as named):
  std::string sceneName;  // the scene a tap opens; default empty
  bool openSceneOnTap = true;  // whether a tap opens it at all; default true
  engine::Ref<engine::Animator> animator;  // plays "load" before the scene opens; optional
  float delay = 0;  // seconds from the tap to the load; default 0
  int unlockedAtLevel = 1;  // the player's level that opens the tile; default 1

  // Run-time state:
  engine::Ref<engine::SceneObject> lockedPanel;  // child 0, shown while locked
  bool isUnlocked = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  // Starts the load when unlocked, allowed and none runs; always false.
  bool OnTap(engine::Vec2 point, int pointerId) override;

  bool Loading() const { return loading_; }
  SceneConfig BuildConfiguration() const;

 private:
  engine::Routine Load();

  bool loading_ = false;
};
