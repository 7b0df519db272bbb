/*
 * Runs the loading screen's two animations as awaitable routines. OnEnter and OnExit clear a flag
 * and hand PlayAndWait a trigger, that flag and a finishing method. The flag is set when the end
 * event arrives through OnMessage, or when PlayAndWait calls the finishing method itself. The
 * backdrop camera made on creation is thus removed on exit even when no animation can play.
 */
#include "game/core/scenes/SceneTransition.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/progression/CameraRenderer.h"

ENGINE_REGISTER_TYPE(SceneTransition, "SceneTransition");

void SceneTransition::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, cameraRenderer); }

void SceneTransition::OnCreate() {
  animator = GetComponent<engine::Animator>();
  if (CameraRenderer* backdrop = cameraRenderer.Get()) renderer = GetWorld().Instantiate(*backdrop);
}

bool SceneTransition::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "OnEnterFinish") {
    OnEnterFinish();
    return true;
  }
  if (name == "OnExitFinish") {
    OnExitFinish();
    return true;
  }
  return false;
}

engine::Routine SceneTransition::OnEnter() {
  // Cleared before the trigger fires, since a flag left over from an earlier run would end the
  // wait at once.
  enterFinished = false;
  co_await PlayAndWait("EnterLoop", &SceneTransition::enterFinished, &SceneTransition::OnEnterFinish);
}

void SceneTransition::OnEnterFinish() { enterFinished = true; }

engine::Routine SceneTransition::OnExit() {
  exitFinished = false;
  co_await PlayAndWait("ExitLoop", &SceneTransition::exitFinished, &SceneTransition::OnExitFinish);
}

void SceneTransition::OnExitFinish() {
  if (CameraRenderer* backdrop = renderer.Get()) GetWorld().Destroy(&backdrop->Owner());
  // An end event arriving after the time limit calls this a second time; with the reference reset,
  // that call finds nothing to destroy.
  renderer.Reset();
  exitFinished = true;
}

engine::Routine SceneTransition::PlayAndWait(const char* trigger, bool SceneTransition::*finished,
                                             void (SceneTransition::*finish)()) {
  engine::Animator* anim = animator.Get();
  if (!anim || !anim->Controller() || !anim->HasParameter(trigger)) {
    GetWorld().GetLog().Infof("Loading screen '{}' has no animation for \"{}\"; it finishes at once", Name(), trigger);
    (this->*finish)();
    co_return;
  }
  anim->SetTrigger(trigger);
  const double deadline = GetWorld().UnscaledTime() + ANIMATION_WAIT_LIMIT_SECONDS;
  co_await engine::WaitUntil([this, finished, deadline] {
    return this->*finished || GetWorld().UnscaledTime() >= deadline;
  });
  // The wait also ends at the deadline, so the flag tells which happened. After a timeout the
  // finishing method still has to run for its side effects.
  if (!(this->*finished)) {
    GetWorld().GetLog().Warningf("Loading screen '{}': no end event after \"{}\"; going on", Name(), trigger);
    (this->*finish)();
  }
}
