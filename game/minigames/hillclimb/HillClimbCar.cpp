/*
 * Turns button input into wheel motor speed and runs the fuel gauge. Messages reach Throttle or
 * Backing, which only change `speed`; DriveWheels passes that value to the joints on the car's
 * next frame. Nothing drives or burns fuel until init sets `start`. An empty tank and a dead-end
 * contact both end in the minigame's EndGame.
 */
#include "game/minigames/hillclimb/HillClimbCar.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/ui/Image.h"
#include "game/minigames/hillclimb/HillClimbMinigame.h"

void HillClimbCar::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, maxspeed);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, rotationSpeed);
  ENGINE_FIELD(v, minigame);
  ENGINE_FIELD(v, Gas);
  ENGINE_FIELD(v, Life);
  ENGINE_FIELD(v, backWheel);
  ENGINE_FIELD(v, frontWheel);
}

void HillClimbCar::OnStart() {
  if (!minigame) minigame = Owner().GetComponentInParent<HillClimbMinigame>();
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  // Content refers to a component by its type alone, so two joints of one body are found in order.
  for (engine::WheelJoint2D* joint : Owner().GetComponents<engine::WheelJoint2D>()) {
    // With neither wheel set, the first joint becomes the back wheel and the second the front. If
    // content already names one, that joint is skipped and the other fills the free place.
    if (!backWheel && joint != frontWheel.Get()) backWheel = joint;
    else if (!frontWheel && joint != backWheel.Get()) frontWheel = joint;
  }
  // A game without tutorial starts on its own first frame, which may come before the car's.
  if (rb2D && !start) rb2D->SetBodyType(engine::BodyType2D::Kinematic);
}

void HillClimbCar::init() {
  // The game may call init before this component's OnStart, so the body is looked up here as well.
  if (!rb2D) rb2D = GetComponent<engine::Rigidbody2D>();
  if (rb2D) rb2D->SetBodyType(engine::BodyType2D::Dynamic);
  start = true;
}

void HillClimbCar::OnFrame() {
  if (!start) return;
  DriveWheels();
  Health();
  if (rb2D) rb2D->AddTorque(rotationSpeed * static_cast<float>(GetWorld().FixedDeltaTime()));
}

void HillClimbCar::DriveWheels() {
  for (engine::WheelJoint2D* wheel : {backWheel.Get(), frontWheel.Get()}) {
    if (!wheel) continue;
    // The speed changes during a hold, so the motor is set again every frame; the on/off switch is
    // written only when it differs. Release leaves `speed` as it is, and the next hold in the same
    // direction carries on from it.
    if (Moving) wheel->SetMotor({speed, MotorTorque});
    if (wheel->UseMotor() != Moving) wheel->SetUseMotor(Moving);
  }
}

void HillClimbCar::Throttle() {
  if (!start) return;
  // Changing direction drops the old speed at once: from 600, a 0.02 s frame gives 0 and then -16.
  // From rest, 1500 takes about 1.9 s.
  if (speed > 0) speed = 0;
  if (speed > -maxspeed) speed -= SpeedRamp * static_cast<float>(GetWorld().DeltaTime());
}

void HillClimbCar::Backing() {
  if (!start) return;
  if (speed < 0) speed = 0;
  if (speed < maxspeed) speed += SpeedRamp * static_cast<float>(GetWorld().DeltaTime());
}

void HillClimbCar::Health() {
  if (!start || (minigame && minigame->IsGameOver())) return;
  if (Gas > 0) {
    // A 0.02 s frame burns 0.0004 of the gauge. The frame that empties the tank only updates the
    // gauge; the next one ends the game.
    Gas -= static_cast<float>(GetWorld().DeltaTime()) / TankSeconds;
    if (Life) Life->SetFillAmount(Gas);
  } else if (minigame) {
    minigame->EndGame();
  }
}

void HillClimbCar::OnCollisionEnter(const engine::Collision2D& collision) {
  if (minigame && collision.collider && collision.collider->Owner().CompareTag(DeadEndTag)) minigame->EndGame();
}

bool HillClimbCar::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "Throttle") {
    Throttle();
    return true;
  }
  if (name == "Backing") {
    Backing();
    return true;
  }
  return false;
}

ENGINE_REGISTER_TYPE(HillClimbCar, "HillClimbCar");
