#pragma once

#include "game/characters/IOPacifier.h"
#include "game/characters/ItemSlot.h"

namespace Core::Entities::Character_2 {

// The pacifier slot: the pacifier in the mouth at the pacifier anchor, showing its in-mouth sprite;
// taken out, it grows back to scale 1 and shows its other sprite. No character of the demo has one.
class PacifierHandler : public ItemSlot<Wearable::IOPacifier> {
 public:
  // Content fields (keys as named):
  //   "pacifier" sets the inherited anchor: the renderer the pacifier is worn at, cleared at bring-up; none: the
  //   character itself

  void VisitFields(engine::FieldVisitor& v) override;
  void OnRemoveExternally(Core::Entities::IObject* item) override;

 protected:
  void AfterAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
