// Placeholder bodies so that callers link; the loader's behaviour is being written.
#include "game/core/scenes/SceneDelegate.h"

#include "game/core/interaction/InteractiveSystem.h"
#include "game/minigames/common/MiniGame.h"

Core::Systems::InteractiveSystem* SceneDelegate::InteractiveSystem() const { return iSystem.Get(); }
void SceneDelegate::SetInteractiveSystem(Core::Systems::InteractiveSystem* hub) { iSystem = hub; }
MiniGame* SceneDelegate::MiniGameManager() const { return miniGameManager.Get(); }
void SceneDelegate::SetMiniGameManager(MiniGame* game) { miniGameManager.Reset(game); }
Core::Systems::GameSystemHandler* SceneDelegate::gameSystem() const { return nullptr; }
Core::Systems::CreatorSystemHandler* SceneDelegate::creatorSystem() const { return nullptr; }
engine::Routine SceneDelegate::OnSceneLoaded(SceneConfig) { co_return; }
engine::Routine SceneDelegate::OnSceneUnload() { co_return; }
