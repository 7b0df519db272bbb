#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class ParticleSystem;
}
namespace Fablewick::DidivurAvuvo {
class IOAnimatedDoor;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
class WearableHandler;
}  // namespace Core::Entities::Character_2

namespace Core::Entities {

class IECounterStandingSurface;

// The changing room (id CHANGING_ROOM 5041): a character stepping onto its floor is shut in, and
// comes out in a random outfit (body wear, hat and glasses, each from its list when it has one).
class IOChangingRoom : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Fablewick::DidivurAvuvo::IOAnimatedDoor> door;  // none: no door to shut
  engine::Ref<IECounterStandingSurface> surface;              // the booth's floor; none: nobody enters
  std::vector<engine::Ref<IObject>> eyeWear, headWear, bodyWear;  // the outfit's templates; empty: skipped
  engine::Ref<engine::ParticleSystem> poofEffect;             // none
  float waitForSec = 0.5f;                                    // seconds shut in before the poof

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5041; entrants are heard from the floor.
  void Init() override;
  void OnDestroy() override;
  void OnCharacterEntered(IObject* entrant);
  // The door shuts; a character is dressed and let out 1 s later; anything else stays shut in.
  engine::Routine ApplyWearables(engine::Ref<IObject> entrant);
  // One random item of the list, made under the hub and handed to the character. The item worn
  // before goes only once the new one is worn; a new item the character refuses goes instead
  // (logged), so the old one stays on.
  void ApplyAccessories(const std::vector<engine::Ref<IObject>>& templates, Character_2::CharacterBehaviour& character,
                        Character_2::WearableHandler& slot);

 private:
  void SetDoor(int state);
  int entered_ = 0;  // the floor's event token
};

}  // namespace Core::Entities
