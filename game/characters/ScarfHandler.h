#pragma once

#include "engine/core/Ref.h"
#include "game/characters/NeckWearHandler.h"

namespace Core::Entities::Character_2 {

// The cat's scarf slot: the neck slot at the anchor "scarf", with the creator's scarf shown on the
// anchor alone.
class ScarfHandler : public NeckWearHandler {
 public:
  // Content fields (keys as named):
  //   "scarf" sets the inherited anchor: the renderer the scarf is worn at, cleared at bring-up; none: the pet itself

  // Run-time state:
  engine::Ref<::Scarf> customScarf;  // the creator's choice, shown on the anchor only; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Remembers the scarf and shows its sprite on the anchor; no item is attached.
  void ApplyScarf(::Scarf* scarf);
};

}  // namespace Core::Entities::Character_2
