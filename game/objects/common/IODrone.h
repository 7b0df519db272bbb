#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Core {

class IOFly;

// A toy drone: a tap starts its flight and hands it the scene's joystick (IOFly); the joystick's stop
// button lands it on what lies below, and from then on it stays where it landed. Only one drone
// holds the joystick at a time: a tap on another takes it over.
class IODrone : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  std::string tapSound;  // sound key of the flight loop; "": silent
  bool isPointing = false;  // the picture points along its flight: turning mirrors it
  bool isMoving = false;  // the drone turns its nose along the flight direction

  // Run-time state:
  float fallY = 0, fallZ = 0;  // local y and z at set-up
  engine::Ref<IOFly> fly;  // the scene's joystick
  std::string onStopSFX;  // the landing sound, "lights tap on off 1"
  int state = 0;  // 1 while the flying animation shows, 0 resting
  engine::Ref<engine::SceneObject> canvas;  // the joystick's buttons
  bool isRightPointing = false;
  bool isFlying = false;
  engine::Ref<engine::Animator> flyingAnim;  // the first animator among its children

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void StartDrone();
  // Finds the scene's joystick; the joystick's buttons are hidden until a flight starts.
  void SetJoyStick();
  // Ends the flight: lands on what lies below (with a character riding it), then stays put.
  engine::Routine OnStop();
  // The object record plus "state" when the drone has an animator.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Shows the saved animation state and sets itself up again once the scene has loaded.
  void FromJSON(const nlohmann::json& node) override;
  engine::Routine Initializing();
  Core::Systems::InteractiveSystem* interactiveSystem() const { return GetISystem(); }

 private:
  void PlayState();
};

}  // namespace Core
