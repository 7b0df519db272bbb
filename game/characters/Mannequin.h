#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/characters/OutfitFigure.h"

namespace Core::Entities::Character_2::Wearable {

// The clothing preview figure: a picked-up piece of clothing shows itself on a copy of this
// template, which follows the item while it is dragged. Its arm renderers' keys are "RightHand"
// and "LeftHand". Play mode keeps the template (the asset
// named "Mannequin") for the clothes to copy.
class Mannequin : public engine::Component, public OutfitFigure {
 public:
  // Run-time state:
  engine::Ref<BodyWear> current;  // the clothing shown, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // The figure shows the item's parts (its feet stay its own); none shows nothing new.
  void SetBodyWear(BodyWear* item);
  // The figure stands where the item is.
  void OnFrame() override;
};

}  // namespace Core::Entities::Character_2::Wearable
