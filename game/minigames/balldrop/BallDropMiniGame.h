#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Animator;
class Collider2D;
class SceneObject;
}  // namespace engine
class DragToMove;

// Keep-it-up: balls wait in the upper part of the view, are tossed up when play starts and fall;
// the player moves the cat along the floor so that they bounce off it. Each bounce scores, speeds
// that ball up, and every fifth bounce of a ball raises the shared multiplier (up to 2). A ball on
// the ground ends the game.
class BallDropMiniGame : public MiniGame {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> leftCollider;    // the left wall, put at the view's left edge
  engine::Ref<engine::Collider2D> rightCollider;   // the right wall, put at the view's right edge
  engine::Ref<engine::Collider2D> groundCollider;  // a ball touching it ends the game
  engine::Ref<engine::Collider2D> catCollider;     // the cat's body, carrying its DragToMove
  float initialGameDelay = 1.5f;                   // seconds from the start of play to the drop; default 1.5
  engine::Ref<engine::Animator> catAnimator;       // the cat's art; none
  std::string hitAnim;                             // the cat's state on a hit
  std::string walkAnim;                            // the cat's state while walking
  std::string idleStandAnim;                       // the cat's state standing
  engine::Ref<engine::SceneObject> gameOverCanvas;  // hidden on creation; none

  // Run-time state:
  engine::Ref<DragToMove> cat;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void GameInit() override;
  void EndGame() override;
  void PlayCat(const std::string& state);
};
