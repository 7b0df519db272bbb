#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/FourLeggedPart.h"

namespace engine {
class AudioClip;
class SceneObject;
}

// The mouth of a four-legged animal (entity id 109): it eats the food dropped on it.
class FourLeggedMouth : public FourLeggedPart {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::AudioClip> eatingClip;         // the bite's sound; none: the clip "eating"
  engine::Ref<engine::SceneObject> eatingAnimation;  // shown for 1 s per bite; hidden at Init; may be absent

  void VisitFields(engine::FieldVisitor& v) override;

  void Init() override;
  // Food is eaten (the eating animation, the sound, the trash); anything else is refused.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  engine::Routine EatAnimation();
};
