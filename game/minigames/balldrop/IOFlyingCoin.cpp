/*
 * Listens for a click while enabled and, on the first one, pays the reward to the parent game and
 * destroys the coin.
 */
#include "game/minigames/balldrop/IOFlyingCoin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/minigames/balldrop/BallDropMiniGame.h"

void IOFlyingCoin::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, rewardCoins); }

// Looked up here because OnEnable already needs the game's camera.
void IOFlyingCoin::OnCreate() { _miniGame = Owner().GetComponentInParent<BallDropMiniGame>(true); }

void IOFlyingCoin::OnEnable() {
  engine::Ref<IOFlyingCoin> self(this);
  click_.Start(*this, _miniGame ? _miniGame->Camera() : nullptr, [self] {
    if (self) self->OnClick();
  });
}

void IOFlyingCoin::OnDisable() { click_.Stop(); }

void IOFlyingCoin::OnClick() {
  // One payout per coin: it is gone only at the end of the frame.
  if (paid_) return;
  paid_ = true;
  // Without a parent game the coin pays nothing but still goes.
  if (_miniGame) _miniGame->GainCoin(rewardCoins);
  GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(IOFlyingCoin, "IOFlyingCoin");
