#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/AudioClipMetadata.h"

namespace engine {
class Animator;
}

// A fishing rod: while held, its reel arrow sweeps from 80 to -90 degrees in steps of 10 every
// 0.3 s; let go at the end of the sweep it catches a fish ("anim1"), earlier it resets. Only
// taking the fish (or a release before the end) makes it ready again at 80.
class Fishing_Pirate : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> arrow;  // the reel arrow; none: no sweep shown
  int j = 80;  // the arrow angle, degrees; 80 when ready
  engine::Ref<engine::Animator> anim;  // none: no animation
  AudioClipMetadata rillingSound;  // the reel sound; "": silent

  // Run-time state:
  engine::RoutineHandle cor;  // the running sweep

  void VisitFields(engine::FieldVisitor& v) override;
  // The arrow at 90 degrees.
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Ready again (80, arrow at 90, "idle") unless the sweep has just reached its end.
  void ResetRiling();
  // Plays the reel sound when the flag is set; for an animation event.
  void ReelingSound(bool play);
  engine::Routine MoveTheArrow();

 private:
  void TurnArrow(float degrees);
  void Play(const char* state);
};
