#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

// The result panel of a mini-game, on the object of the game's result animator: the game fills its
// texts and starts its reveal and coin flight; its buttons replay the game or go back to the scene
// the game was opened from.
class GameOverPanel : public engine::Component {
 public:
  static constexpr double RevealDelay = 2;    // seconds from opening to showing `Activate`
  static constexpr double ReplayDelay = 1.5;  // seconds of the "reset" state before the reload

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> coinSpwanlocation;  // object whose world point the coins fly from; none: the screen's middle
  engine::Ref<engine::SceneObject> Activate;         // shown 2 s after the panel opens; none
  engine::Ref<engine::SceneObject> DeActivate;       // hidden when the panel opens; none

  // Run-time state:
  engine::Ref<engine::Animator> _animator;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  // "RestartMiniGame" and "BackToScene", from the panel's buttons.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  engine::Routine Activating(bool on);
  // The HUD's five coins fly from the spawn point to its counter.
  void PlayCoinGainAnimation();
  void RestartMiniGame();
  void BackToScene();

 private:
  engine::Routine Replay(std::string sceneName);
  bool leaving_ = false;
};
