/*
 * Runs one mole hole as two routines that hand over through `activated` and `whacked`. Activate
 * starts the pop-up, which raises, holds and lowers the mole; a tap cancels it and starts the hit
 * routine, which reports to the game and hides the mole later. Init has to come before Activate,
 * since it finds the Slot that the routines show, move and hide.
 */
#include "game/minigames/whackamole/Mouse_Hole.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "game/minigames/whackamole/WhackMoleMiniGame.h"

void Mouse_Hole::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, moleSR);
  ENGINE_FIELD(v, whackedanim);
}

void Mouse_Hole::OnEnable() {
  engine::Ref<Mouse_Hole> self(this);
  click_.Start(*this, gameController ? gameController->Camera() : nullptr, [self] {
    if (self) self->OnClick();
  });
}

void Mouse_Hole::OnDisable() { click_.Stop(); }

void Mouse_Hole::Init(WhackMoleMiniGame* game) {
  gameController = game;
  moleTransform = Owner().FindChild(SlotName);
  if (!moleTransform) GetWorld().GetLog().Errorf("Mouse_Hole '{}' has no child '{}'; no mole shows", Owner().Name(), SlotName);
  if (!moleSR && moleTransform) moleSR = moleTransform->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!whackedanim && moleTransform) whackedanim = moleTransform->GetComponentInChildren<engine::Animator>(true);
  ShowMole(false);
  activated = false;
  // Enabled before the game knew it: listen again through the game's camera.
  if (IsActiveAndEnabled()) OnEnable();
}

bool Mouse_Hole::Activate(engine::Sprite* picture, float updownTime) {
  if (activated) return false;
  if (moleSR) moleSR->SetSprite(picture);
  if (popUp_) StopRoutine(popUp_);
  // The pop-up sets `activated` on its first step, which runs at once.
  popUp_ = StartRoutine(_Activate(updownTime));
  whacked = false;
  return true;
}

void Mouse_Hole::ShowMole(bool shown) {
  if (moleTransform) moleTransform->SetActive(shown);
}

bool Mouse_Hole::MoleShown() const { return moleTransform && moleTransform->ActiveSelf(); }

engine::Routine Mouse_Hole::_Activate(float updownTime) {
  engine::World& world = GetWorld();
  activated = true;
  ShowMole(true);
  auto height = [this] { return moleTransform ? moleTransform->transform().LocalPosition().y : 0.f; };
  auto setHeight = [this](float y) {
    if (!moleTransform) return;
    engine::Vec3 at = moleTransform->transform().LocalPosition();
    at.y = y;
    moleTransform->transform().SetLocalPosition(at);
  };
  setHeight(DownY);
  // Each frame eases from where the mole is now, so the bounce settles as the fraction grows.
  for (double elapsed = world.DeltaTime(); elapsed < updownTime; elapsed += world.DeltaTime()) {
    // With updownTime 0.5 and frames of 0.125 s the fractions are 0.25, 0.5 and 0.75; the loop
    // ends before 1 is passed in.
    setHeight(engine::easing::EaseOutBounce(height(), UpY, static_cast<float>(elapsed / updownTime)));
    co_await engine::WaitNextFrame();
  }
  // At updownTime 0.3 a mole lasts about 0.65 s (0.3 + 0.05 + 0.3) to 1.35 s (0.3 + 0.75 + 0.3).
  // `activated` holds through the fall, so a sinking mole can still be hit.
  co_await engine::WaitSeconds(world.Rand().Range(MinStay, MaxStay));
  for (double elapsed = world.DeltaTime(); elapsed < updownTime; elapsed += world.DeltaTime()) {
    setHeight(engine::easing::EaseInBounce(height(), DownY, static_cast<float>(elapsed / updownTime)));
    co_await engine::WaitNextFrame();
  }
  ShowMole(false);
  activated = false;
}

void Mouse_Hole::OnClick() {
  if (!activated || whacked) return;
  // Frees the hole for the spawner at once, while the hit mole still shows; `whacked` stays set
  // until the next Activate.
  activated = false;
  whacked = true;
  // A new mole may be hit within 1.5 s of the last one; the older routine would otherwise hide it
  // before its own hit state is over.
  if (hit_) StopRoutine(hit_);
  hit_ = StartRoutine(Whacked());
}

engine::Routine Mouse_Hole::Whacked() {
  // Left running, the pop-up would go on moving the hit mole and could hide it before the hit
  // state ends.
  if (popUp_) StopRoutine(popUp_);
  popUp_ = {};
  if (gameController) gameController->onWhacked();
  if (whackedanim) whackedanim->Play("anim1");
  co_await engine::WaitSeconds(HitSeconds);
  if (whackedanim) whackedanim->Play("anim0");
  // A mole that rose here during the hit can be hit, so it stays in sight.
  if (!activated) ShowMole(false);
  hit_ = {};
}

ENGINE_REGISTER_TYPE(Mouse_Hole, "Mouse_Hole");
