#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class SceneObject;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace DayCare {

class EscalatorChildObject;

// The day-care slide (id 37): a character dropped on it climbs to the top, rides down the track in
// an animated holder and, at the end of the ride, either goes back to the palette or lands at a
// random spot near the end. Only characters are taken.
class IESlideOnTrack : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> animatingParentOG;  // template of the ride holder; none: the rider is let go at the top
  engine::Ref<engine::SceneObject> spawnPosition;      // the top of the slide; none: the slide's own place
  std::string soundKey;     // played when a character is taken; emptied when no clip has the name
  bool sitOnHandle = true;  // a character taken sits; false keeps its pose

  // Run-time state:
  std::vector<engine::Ref<engine::SceneObject>> animatingParentList;  // the ride holders alive

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 37, characters (100) and 105 accepted, the sound resolved.
  void Init() override;
  // A character climbs to the top; anything else is refused.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool SitsCharacterOnHandle() const override { return sitOnHandle; }
  // At the top: a ride holder carries the character down the track.
  void OnCharacterPlaced(Core::Entities::Character_2::CharacterBehaviour* character);
  // A rider leaving stands upright at scale 1, and the empty holders go.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  void DestroyEmptyAnimations();
  // The ride's end without the palette: the character moves to a random spot below and beside it
  // and is let go there, the slide taking no drop for 1 s.
  void PlacedRamdomly(Core::Entities::Character_2::CharacterBehaviour* character);
  void PlacedCharacter(Core::Entities::Character_2::CharacterBehaviour* character);

 private:
  engine::Transform& Top();
};

}  // namespace DayCare
