#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}

namespace Core::Entities {

// A pad (id 5010) that lights up while a character stands on it: a character dropped on it steps
// to its mark and lights it 0.1 s later; it goes dark when the character leaves. A character
// dragged over it lights it too (the character's hover does that).
class IOCharacterSensor : public IObject {
 public:
  static constexpr float LightDelay = 0.1f;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> position;  // where a character stands on the pad; none: the pad's place

  // Run-time state:
  engine::Ref<engine::Animator> anim;  // its own animator: "anim0" dark, "anim1" lit
  engine::RoutineHandle cor;           // the running light-up

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5010, props (8) accepted, its own animator (logged).
  void Init() override;
  // Only characters (100): the pad lights up, the character steps to the mark and stands on it.
  bool OnHandleInteractee(IObject* interactee) override;
  // A character leaving stops the light-up and darkens the pad.
  void OnChildRemoved(IEntity* child) override;
  // Plays "anim1" or "anim0" on the pad's animator, when it has one.
  void Light(bool lit);
  engine::Routine Playanim();
};

}  // namespace Core::Entities
