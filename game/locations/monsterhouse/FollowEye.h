#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Fablewick::DidivurAvuvo {

// An eye (never dragged) whose pupil looks toward the finger while it is down, staying within
// radius of the eye's centre, and which blinks every 201 updates.
class FollowEye : public Core::Entities::IObject {
 public:
  static constexpr int BlinkEvery = 200;  // updates between blinks, less one

  // Content fields (keys as named):
  float radius = 1;                         // world units the pupil may leave the centre
  float eyeSpeed = 0.1f;                    // world units the pupil moves per update at most
  engine::Ref<engine::SceneObject> eye;     // the pupil
  engine::Ref<engine::SceneObject> blink;   // the closed eye, with an animator; none: no blinking

  // Run-time state:
  int counter = 0;
  float clipLen = -1;  // seconds of the blink; -1 until first read from the blink's animator

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void IUpdate() override;

 private:
  engine::Routine Blink();
};

}  // namespace Fablewick::DidivurAvuvo
