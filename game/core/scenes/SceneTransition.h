#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SceneObject;
}
class CameraRenderer;

// The loading screen: its enter animation covers the view, its exit animation uncovers it. The
// animations' end events call OnEnterFinish and OnExitFinish.
class SceneTransition : public engine::Component {
 public:
  // A wait for an animation's end event gives up after this many unscaled seconds (logged), so a
  // controller whose clip lacks the event cannot keep the loader waiting for ever.
  static constexpr double ANIMATION_WAIT_LIMIT_SECONDS = 10;

  // Content fields (keys as named):
  engine::Ref<CameraRenderer> cameraRenderer;  // the backdrop camera template, copied on creation; optional

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // the object's own, taken on creation
  bool enterFinished = false;
  bool exitFinished = false;
  engine::Ref<CameraRenderer> renderer;  // the backdrop copy, destroyed when the exit animation ends

  void VisitFields(engine::FieldVisitor& v) override;
  // Takes its animator and makes the backdrop camera from the cameraRenderer template.
  void OnCreate() override;
  // Animation events "OnEnterFinish" and "OnExitFinish".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  engine::Routine OnEnter();
  void OnEnterFinish();
  engine::Routine OnExit();
  void OnExitFinish();

 private:
  // Fires the trigger and waits for the flag; finishes at once (logged) when no animator can play it.
  engine::Routine PlayAndWait(const char* trigger, bool SceneTransition::*finished, void (SceneTransition::*finish)());
};
