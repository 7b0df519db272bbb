#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}
namespace Fablewick::DidivurAvuvo {
class IOAnimatedDoor;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Core::Entities {

class IOChair;

// A cab (id 5030): whoever sits in its seat is driven off; a character comes back out into the
// character palette, and the cab drives back empty.
class IOCab : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<IOChair> chair;                               // the passenger seat; may be absent
  engine::Ref<Fablewick::DidivurAvuvo::IOAnimatedDoor> door;  // may be absent
  engine::Ref<IObject> carRigg;                             // the moving car body; none: the cab itself
  engine::Ref<engine::Animator> carAnim;                    // plays "anim1" as it sets off; may be absent
  std::string carStartSound;                                // emptied when no clip has its name
  engine::Ref<engine::SceneObject> starts, ends;            // where the ride starts and ends

  // Run-time state:
  engine::Ref<Character_2::CharacterBehaviour> child;  // the character that got in, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5030; the seat's OnObjectAdded starts the ride; the start sound resolved.
  void Init() override;
  void StartCar(IObject* obj);
  engine::Routine MoveCar();

 private:
  void SetDoor(int state);
};

}  // namespace Core::Entities
