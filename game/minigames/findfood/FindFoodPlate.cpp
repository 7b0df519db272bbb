/*
 * Links one bowl to its game: a tap is passed on to the game's OnClick, and the animator entering
 * its open or close state moves the cover up or down. Taps do nothing until Init has given the
 * bowl its game, whose camera the tap listener also uses.
 */
#include "game/minigames/findfood/FindFoodPlate.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/findfood/FindFood.h"

void FindFoodPlate::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, cover);
  ENGINE_FIELD(v, liftHeight);
}

void FindFoodPlate::OnEnable() {
  engine::Ref<FindFoodPlate> self(this);
  click_.Start(*this, gameScript ? gameScript->Camera() : nullptr, [self] {
    if (self) self->OnClick();
  });
  if (animator)
    stateToken_ = animator->StateEntered.Add([self](engine::Animator&, const engine::AnimatorStateInfo& state, int) {
      if (!self) return;
      if (state.IsName(OpenState)) self->OnState(true, state.length);
      if (state.IsName(CloseState)) self->OnState(false, state.length);
    });
}

void FindFoodPlate::OnDisable() {
  click_.Stop();
  if (animator) animator->StateEntered.Remove(stateToken_);
  stateToken_ = 0;
}

void FindFoodPlate::Init(FindFood* game) {
  gameScript = game;
  if (IsActiveAndEnabled()) {
    // Stopping first keeps the state handler from being added twice.
    OnDisable();
    OnEnable();  // listen through the game's camera
  }
}

void FindFoodPlate::OnState(bool open, float seconds) {
  if (!cover) return;
  engine::Vec3 to = cover->transform().LocalPosition();
  if (!restKnown_) {
    restKnown_ = true;
    // Read once, before this method first lifts the cover, so a close that interrupts an opening
    // still returns to the rest height: 0.2 lifted by 1 goes to 1.2 and back to 0.2.
    restY_ = to.y;
  }
  to.y = open ? restY_ + liftHeight : restY_;
  GetWorld().System<engine::Tweens>().MoveLocal(*cover, to, seconds);
}

void FindFoodPlate::OnClick() {
  if (gameScript) StartRoutine(gameScript->OnClick(this));
}

ENGINE_REGISTER_TYPE(FindFoodPlate, "FindFoodPlate");
