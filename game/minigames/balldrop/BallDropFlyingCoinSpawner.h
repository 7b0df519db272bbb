#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace engine {
class SceneObject;
}
class MiniGame;

// Sends tappable coins across the ball-drop view from the start of play until game over: each from
// a random side at a random height and speed, crossing to the far edge, where it goes.
class BallDropFlyingCoinSpawner : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Vec2 initialDelayRange{2, 4};  // seconds from the start of play to the first coin, min and max
  engine::Vec2 delayRange{3, 6};         // seconds between coins, min and max
  engine::Vec2 speedRange{0.15f, 0.3f};  // view widths per second, min and max
  std::vector<engine::Ref<engine::SceneObject>> flyingCoins;  // coin templates; empty: no coins, logged
  float zPos = 0;                        // depth of the coins, world z

  // Run-time state:
  engine::Ref<MiniGame> _miniGame;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnDisable() override;

  engine::Routine _SpawnFlyingCoin();
  // Moves one coin from its side's edge to the other at `height` (a share of the view's height).
  engine::Routine _MoveFlyingCoin(engine::Ref<engine::SceneObject> coin, int side, float height, float speed);

 private:
  void Begin();
  bool started_ = false;
  int initToken_ = 0;
};
