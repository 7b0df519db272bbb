#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"
#include "game/objects/town/DeliveredParcel.h"

namespace engine {
class Animator;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

// The parcel machine (id 3014): open (state 1), it takes a palette character, which goes to the
// delivery spot, rings the door bell, returns to the character palette and leaves a random gift
// that the machine then holds. Taking the gift opens the machine again. While a gift waits at
// the spot, a new character stays at the spot and nothing comes.
class ConvertParcel : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> giftbox;  // the gift templates; none: no gift comes
  engine::Ref<DeliveredParcel> giftpos;  // the delivery spot
  int randomtime = 0;  // read by no behaviour
  std::string doorbell;  // sound key of the bell; "": silent
  engine::Ref<engine::SceneObject> spwnpos;  // where a new gift moves to
  engine::Ref<engine::SceneObject> poof;  // puff template shown for 2 s; none
  int state = 0;  // 1 open, 0 closed

  // Run-time state:
  engine::RoutineHandle cor, cor1;
  engine::Ref<Core::Entities::IObject> instantiategift;  // the gift made last
  int random = 0;  // the index of that gift's template
  std::string bellsound;  // doorbell resolved
  engine::Ref<Core::Systems::Palette::PaletteObject> character;  // the character inside
  engine::Ref<engine::Animator> animator;  // its own

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Toggles open and closed; answers the base tap (false).
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Never follows a pointer.
  void IUpdate() override {}
  // An open machine takes a palette character.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The gift was taken: open again.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  engine::Routine RingDoorBell();
  engine::Routine VanishTheChar();
  engine::Routine PlaceGiftBox();

 private:
  void PlayState();
};
