/*
 * Holds what the balls and the cat share during a round: the colliders that balls compare their
 * contacts with, the animation names and the game-over state. OnCreate must find the cat's mover
 * before EndGame can freeze it, and GameInit fits the side walls to the view. Balls report back
 * through EndGame and PlayCat.
 */
#include "game/minigames/balldrop/BallDropMiniGame.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/minigames/balldrop/BallDrop_Ball.h"
#include "game/minigames/balldrop/DragToMove.h"

void BallDropMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, leftCollider);
  ENGINE_FIELD(v, rightCollider);
  ENGINE_FIELD(v, groundCollider);
  ENGINE_FIELD(v, catCollider);
  ENGINE_FIELD(v, initialGameDelay);
  ENGINE_FIELD(v, catAnimator);
  ENGINE_FIELD(v, hitAnim);
  ENGINE_FIELD(v, walkAnim);
  ENGINE_FIELD(v, idleStandAnim);
  ENGINE_FIELD(v, gameOverCanvas);
}

void BallDropMiniGame::OnCreate() {
  MiniGame::OnCreate();
  SetGameOver(false);
  if (catCollider) cat = catCollider->GetComponent<DragToMove>();
  if (gameOverCanvas) gameOverCanvas->SetActive(false);
}

void BallDropMiniGame::GameInit() {
  // Without balls nothing could ever end the play.
  if (!Owner().GetComponentInChildren<BallDrop_Ball>()) {
    GetWorld().GetLog().Errorf("Ball drop '{}' has no balls; the game ends", MiniGameName);
    EndGame();
    return;
  }
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  SetGameOver(false);
  // Only x and y follow the camera, at half the view's height; the wall keeps its own z. A missing
  // wall is skipped.
  auto edge = [camera](engine::Collider2D* wall, float viewportX) {
    if (!wall) return;
    const engine::Vec3 at = camera->ViewportToWorldPoint({viewportX, 0.5f, 0});
    const engine::Vec3 was = wall->transform().Position();
    wall->transform().SetPosition({at.x, at.y, was.z});
  };
  edge(leftCollider.Get(), 0);
  edge(rightCollider.Get(), 1);
}

// Clearing canMove stops the cat's own step and also keeps BallDrop_SceneTouch from handing it new
// targets.
void BallDropMiniGame::EndGame() {
  SetGameOver(true);
  if (cat) cat->canMove = false;
}

// An empty state name leaves the current animation running.
void BallDropMiniGame::PlayCat(const std::string& state) {
  if (catAnimator && !state.empty()) catAnimator->Play(state);
}

ENGINE_REGISTER_TYPE(BallDropMiniGame, "BallDropMiniGame");
