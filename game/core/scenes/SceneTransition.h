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
  engine::Ref<engine::Animator> animator;
  bool enterFinished = false;
  bool exitFinished = false;
  engine::Ref<CameraRenderer> cameraRenderer;
  engine::Ref<CameraRenderer> renderer;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  engine::Routine OnEnter();
  void OnEnterFinish();
  engine::Routine OnExit();
  void OnExitFinish();
};
