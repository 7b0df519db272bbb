#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class ParticleSystem;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}
namespace Character::Creator {
class CreatorSwitch;
}

namespace Core::Entities {

// The creator machine's pad (entity id 5001): a character dropped on it walks to the stand point at
// most 5 units a frame and, once there, the machine switches to the creator; SetCharacter ejects
// the character on the pad and stands another one on it.
class IECharacterSpawner : public IEntity {
 public:
  // Content fields (keys as named):
  engine::Vec3 characterStandPoint;                 // local place a character stands on; (0, 0, 0)
  std::vector<engine::Vec3> randomSpawnPoint;       // offsets an ejected character is put at; none: the pad itself
  engine::Ref<engine::ParticleSystem> particleEffect;  // plays when SetCharacter stands a character; may be absent
  engine::Ref<Character::Creator::CreatorSwitch> creatorSwitch;  // switched to the creator on arrival; may be absent

  // Run-time state:
  engine::Ref<Character_2::CharacterBehaviour> current;  // the character on the pad

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes a two-legged character while the pad is free; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // The current character leaving stops its walk and frees the pad.
  void OnChildRemoved(IEntity* removed) override;
  // Ejects the current character beside the pad, then stands the given one (none: nobody) on it.
  void SetCharacter(Character_2::CharacterBehaviour* character);

 private:
  engine::Routine TakeCharacterIn(engine::Ref<Character_2::CharacterBehaviour> character, engine::Vec3 target);
};

}  // namespace Core::Entities
