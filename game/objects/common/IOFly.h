#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

class JoystickButtonEvent;
namespace engine {
class BoxCollider2D;
class SceneObject;
}  // namespace engine

namespace Core {

class IODrone;

// The scene's drone joystick: four hold buttons fly the drone they steer at 7 units a second, kept
// inside the scene's box (5 units from its sides, 2 from its top and bottom), the camera scrolling
// along; the stop button lands the drone.
class IOFly : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  float distance = 5;  // read by nothing; 5
  engine::Ref<engine::SceneObject> canvas;  // the joystick's buttons, shown during a flight
  engine::Ref<JoystickButtonEvent> buttonUp;     // hold to climb; none
  engine::Ref<JoystickButtonEvent> buttonDown;   // hold to sink; none
  engine::Ref<JoystickButtonEvent> buttonLeft;   // hold to fly left; none
  engine::Ref<JoystickButtonEvent> buttonRight;  // hold to fly right; none

  // Run-time state:
  engine::Ref<engine::SceneObject> droneTransform;  // the drone steered
  float camX = 0;
  float leftLimit = 0, rightLimit = 0, topLimit = 0, bottomLimit = 0;  // world bounds of the flight
  engine::Ref<engine::BoxCollider2D> boxCollider;  // the scene's box
  engine::Ref<IODrone> droneFly;  // the drone steered

  static constexpr float Speed = 7;  // units a second

  void VisitFields(engine::FieldVisitor& v) override;
  // The flight bounds from the scene's box.
  void Init() override;
  void IUpdate() override;
  // The stop button: lands the drone.
  void StopFlying();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  void ScrollCamera(IODrone& drone, bool leftward);
};

}  // namespace Core
