#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/characters/CharacterPart.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class SceneObject;
}

namespace Core::Entities::Character_2 {

// A character's mouth (entity id 104): it eats the food dropped on it, unless the character
// sleeps in a bed: an eating effect, the eating sound, and the food handed to the trash; a tablet
// then works its effect on the character.
class CharacterMouth : public CharacterPart {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::AudioClip> eatingClip;          // the bite's sound; none: the clip "eating"
  engine::Ref<engine::SceneObject> eatingAnimation;   // shown while eating; hidden at Init; may be absent
  engine::Ref<engine::ParticleSystem> eatingEffect;   // template spawned under the mouth per bite; may be absent

  // Run-time state:
  bool isNormalBehaviour = true;  // the answer of the latest tablet eaten: the character is normal

  void VisitFields(engine::FieldVisitor& v) override;

  // Id 104, the eating clip and the eating animation hidden.
  void Init() override;
  // Eats food: refused for no object, an object that is not food, or a character asleep in a bed.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;

  void PlayEatingEffect();
  // Food hovering a mouth calls it; the mouth does nothing with it.
  void OpenMouth(Core::Entities::IObject* /*food*/) {}
  engine::Routine EatAnimation();
  // Recolours the hair and plays the expression (the timed effects' hair colour change).
  void ChangeColorAndExpression(engine::Color color, const std::string& animationName);
  engine::Routine TeethAnimation();
};

}  // namespace Core::Entities::Character_2
