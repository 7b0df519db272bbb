#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/minigames/common/ColliderClick.h"

class BallDropMiniGame;

// A flying coin of ball drop, on an object with a collider: a tap on it pays its coins at once and
// it goes. Pressing or releasing alone does nothing.
class IOFlyingCoin : public engine::Component {
 public:
  // Content fields (keys as named):
  int rewardCoins = 1;  // coins a tap pays; default 1

  // Run-time state:
  engine::Ref<BallDropMiniGame> _miniGame;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // A press and release on the coin.
  void OnClick();

 private:
  ColliderClick click_;
  bool paid_ = false;
};
