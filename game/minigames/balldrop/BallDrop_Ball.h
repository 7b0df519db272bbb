#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/interaction/AudioClipMetadata.h"

namespace engine {
class Rigidbody2D;
}
class BallDropMiniGame;

// One ball of the ball-drop game: rests until play starts, is tossed up, keeps its speed within its
// bounds and scores on every bounce off the cat.
class BallDrop_Ball : public engine::Component {
 public:
  static constexpr float TossForce = 100;      // upward force at the drop
  static constexpr int HitsPerMultiplierStep = 5;
  static constexpr float MultiplierStep = 0.2f;
  static constexpr float MaxMultiplier = 2;

  // Content fields (keys as named):
  float maxSpeed = 20;                 // upper speed bound, units per second; default 20
  float minSpeed = 10;                 // lower speed bound while falling, units per second; default 10
  float amountToIncrementSpeed = 4;    // added to both bounds on each hit of the cat; default 4
  bool clampSpeed = true;              // keep the speed within the bounds; default true
  AudioClipMetadata ballBounceSFX;     // the bounce sound; key resolved against the default
  std::string defaultBallBounceSFX = "ball bounce";  // sound key used when the content's has no clip
  int hitScore = 1;                    // points per hit of the cat; default 1

  // Run-time state:
  engine::Ref<BallDropMiniGame> _ballDropMiniGame;
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  int64_t _hits = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnFixedStep() override;
  void OnCollisionEnter(const engine::Collision2D& collision) override;

  void StartBallBounce();
  // A bounce off the cat: sound, score, hit animation, faster ball, and every fifth the multiplier.
  void HitCat();

 private:
  engine::Routine _StartBallBounce();
  int initToken_ = 0;
};
