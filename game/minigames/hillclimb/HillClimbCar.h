#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Rigidbody2D;
class WheelJoint2D;
}  // namespace engine
class HillClimbMinigame;

// The hill-climb car, on its body: stands still (kinematic) until play starts; while a drive button
// is held both wheel motors turn at `speed`, otherwise the wheels roll free. It burns fuel every
// frame of play (a full gauge lasts 50 s) and ends the game when the tank is empty or its body
// touches a collider tagged "DeadEnd".
class HillClimbCar : public engine::Component {
 public:
  static constexpr float SpeedRamp = 800;       // motor speed gained per second of a held button
  static constexpr float MotorTorque = 10000;   // the motors' maximum torque
  static constexpr float TankSeconds = 50;      // seconds a full gauge (Gas 1) lasts
  static constexpr const char* DeadEndTag = "DeadEnd";

  // Content fields (keys as named):
  float maxspeed = 1500;     // the largest motor speed either way, degrees per second; default 1500
  float speed = 0;           // the motor speed, negative forward (Throttle), positive back (Backing); default 0
  float rotationSpeed = 0;   // torque added to the body every frame, scaled by the fixed step; default 0
  engine::Ref<HillClimbMinigame> minigame;  // the game; none: the game among the parents
  float Gas = 1;             // the fuel, 0 empty, 1 a full gauge, no upper bound; default 1
  engine::Ref<engine::Image> Life;               // the fuel gauge, its fill shows Gas; none
  engine::Ref<engine::WheelJoint2D> backWheel;   // none: the body's first wheel joint
  engine::Ref<engine::WheelJoint2D> frontWheel;  // none: the body's other wheel joint

  // Run-time state:
  engine::Ref<engine::Rigidbody2D> rb2D;
  bool Moving = false;  // a drive button is held
  bool start = false;   // play has begun

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;
  void OnCollisionEnter(const engine::Collision2D& collision) override;
  // "Throttle" and "Backing", from the drive buttons.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Play starts: the body turns dynamic.
  void init();
  // One ramp step of the motor speed forward (negative) or back (positive); nothing before play.
  void Throttle();
  void Backing();
  // One fuel step: burns a frame's fuel, or ends the game on an empty tank.
  void Health();

 private:
  void DriveWheels();
};
