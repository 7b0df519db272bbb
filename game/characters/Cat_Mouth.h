#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/Cat_Part.h"

namespace engine {
class AudioClip;
class SceneObject;
}

namespace _Brindlewood::Scripts {

// The cat pet's mouth (entity id 111): it eats the food dropped on it unless the cat lies in a bed;
// each meal pays 4 experience and records a "feed" action.
class Cat_Mouth : public Cat_Part {
 public:
  static constexpr int ExperiencePerMeal = 4;

  // Content fields (keys as named):
  engine::Ref<engine::AudioClip> eatingClip;         // the bite's sound; none: the clip "eating"
  engine::Ref<engine::SceneObject> eatingAnimation;  // shown for 1 s per bite; hidden at Init; may be absent

  void VisitFields(engine::FieldVisitor& v) override;

  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  engine::Routine EatAnimation();
  // Food hovering the mouth calls it; the mouth does nothing with it.
  void OpenMouth(Core::Entities::IObject* /*food*/) {}
};

}  // namespace _Brindlewood::Scripts
