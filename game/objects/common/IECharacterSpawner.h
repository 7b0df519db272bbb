#pragma once

#include <vector>

#include "engine/core/Event.h"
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

namespace Core::Entities {

// The pad a character is dropped on (entity id 5001): the character walks to the stand point at
// most 5 units a frame and, once there, the pad raises OnCharacterArrived; SetCharacter ejects the
// character on the pad and stands another one on it.
// Partial: the creator switch it opens on arrival is not built yet; OnCharacterArrived stands for it.
class IECharacterSpawner : public IEntity {
 public:
  // Content fields (keys as named):
  engine::Vec3 characterStandPoint;                 // local place a character stands on; (0, 0, 0)
  std::vector<engine::Vec3> randomSpawnPoint;       // offsets an ejected character is put at; none: the pad itself
  engine::Ref<engine::ParticleSystem> particleEffect;  // plays when SetCharacter stands a character; may be absent

  // Run-time state:
  engine::Ref<Character_2::CharacterBehaviour> current;  // the character on the pad
  engine::Event<Character_2::CharacterBehaviour*> OnCharacterArrived;  // it reached the stand point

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
