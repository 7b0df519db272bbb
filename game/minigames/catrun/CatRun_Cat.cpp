#include "game/minigames/catrun/CatRun_Cat.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/minigames/catrun/CatRun.h"

void CatRun_Cat::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, gameController);
  ENGINE_FIELD(v, jumpHeight);
}

void CatRun_Cat::OnCreate() {
  animator = Owner().GetComponentInChildren<engine::Animator>(true);
  groundY_ = transform().LocalPosition().y;
}

bool CatRun_Cat::Jumping() const { return animator && animator->GetCurrentStateInfo(0).IsName(JumpState); }

void CatRun_Cat::OnFrame() {
  // The clips carry no motion: the jump's arc is drawn here over the state's length.
  float lift = 0;
  if (Jumping()) {
    const float t = std::clamp(animator->GetCurrentStateInfo(0).normalizedTime, 0.f, 1.f);
    lift = jumpHeight * 4 * t * (1 - t);
  }
  engine::Vec3 at = transform().LocalPosition();
  at.y = groundY_ + lift;
  transform().SetLocalPosition(at);
  // The obstacles riding toward the cat are bodiless colliders, which never wake a sleeping body.
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->WakeUp();
}

void CatRun_Cat::OnTriggerEnter(engine::Collider2D& other) {
  CatRun* game = gameController.Get();
  if (!game || game->IsGameOver()) return;
  engine::SceneObject& touched = other.Owner();
  if (touched.CompareTag("Obstacle")) {
    game->EndGame();
  } else if (touched.CompareTag("Point")) {
    GetWorld().Destroy(&touched);
    game->AddPoint();
  }
}

ENGINE_REGISTER_TYPE(CatRun_Cat, "CatRun_Cat");
