#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/scenes/SceneConfig.h"

namespace Core::Systems {
class CreatorSystemHandler;
class GameSystemHandler;
class InteractiveSystem;
}
class MiniGame;

// The scene loader's link to the scene being shown: its hub, or the mini-game of the first scene.
class SceneDelegate {
 public:
  engine::Ref<Core::Systems::InteractiveSystem> iSystem;
  engine::Ref<MiniGame> miniGameManager;

  Core::Systems::InteractiveSystem* InteractiveSystem() const;
  void SetInteractiveSystem(Core::Systems::InteractiveSystem* hub);
  MiniGame* MiniGameManager() const;
  void SetMiniGameManager(MiniGame* game);

  // The hub's play handler while it is the hub's mode, else none; the same for decorate.
  Core::Systems::GameSystemHandler* gameSystem() const;
  Core::Systems::CreatorSystemHandler* creatorSystem() const;

  // The hub's scene load and unload, run to their end; they end at once without a hub. Every other
  // hub at a root of the hub's scene is another part of the location: it loads after the hub and
  // unloads after it, with a scene file of its own ("<scene id>_<its object name>.json"), in play
  // mode while the hub plays or decorates.
  engine::Routine OnSceneLoaded(SceneConfig configData);
  engine::Routine OnSceneUnload();
};
