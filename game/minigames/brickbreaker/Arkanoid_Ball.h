#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody2D;
}
class ArkanoidMiniGame;

// A ball of the brick-breaker, with a dynamic 2D rigid body below the game: launched upward at a
// slant, kept between its least and greatest speed and from running flat or straight up for ever;
// through the bottom line it is out.
class Arkanoid_Ball : public engine::Component {
 public:
  static constexpr float MaxSlant = 0.6f;  // the launch's sideways part, at most, against 1 up
  static constexpr float AxisLeast = 0.1f;  // a direction part smaller than this gets a push

  // Content fields (keys as named):
  float maxSpeed = 20;       // units per second; default 20
  float minSpeed = 10;       // units per second; default 10
  float initialForce = 100;  // the launch force; default 100
  bool launchWithPlay = false;  // the ball starts bouncing when play starts; default false

  // Run-time state:
  engine::Ref<engine::Rigidbody2D> _rigidbody;
  engine::Ref<ArkanoidMiniGame> _arkanoidMiniGame;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFixedStep() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

  // Launches the ball a frame from now.
  void StartBallBounce();
  // Scales the velocity into the speed bounds (a still ball stays still).
  static engine::Vec2 Bounded(engine::Vec2 velocity, float least, float most);

 private:
  engine::Routine Launch();
  int playToken_ = 0;
  bool launched_ = false;
};
