#pragma once

#include "engine/core/Ref.h"
#include "game/characters/ItemSlot.h"
#include "game/characters/TailRibbon.h"

namespace Core::Entities::Character_2 {

// A pet's tail-ribbon slot (saved as "tailribbon"): the ribbon sits at the tail anchor at half size.
class TailRibbonHandler : public ItemSlot<::TailRibbon> {
 public:
  // Content fields (keys as named):
  //   "tailRibbon" sets the inherited anchor: the renderer the ribbon is worn at, cleared at bring-up; none: the pet itself

  static constexpr float WornScale = 0.5f;

  // Run-time state:
  engine::Ref<::TailRibbon> customTailRibbon;  // the creator's choice, shown on the anchor only; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Remembers the ribbon and shows its sprite on the anchor; no item is attached.
  void ApplyTailRibbon(::TailRibbon* ribbon);

 protected:
  void AfterAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
