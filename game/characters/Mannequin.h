#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class SpriteSkin;
}

namespace Core::Entities::Character_2::Wearable {

class BodyWear;

// The clothing preview figure: a picked-up piece of clothing shows itself on a copy of this
// template, which follows the item while it is dragged. Play mode keeps the template (the asset
// named "Mannequin") for the clothes to copy.
class Mannequin : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RightHand;  // shows the item's right arm; none
  engine::Ref<engine::SpriteRenderer> LeftHand;   // shows the item's left arm; none
  engine::Ref<engine::SpriteRenderer> shirt;      // shows the item's shirt; none
  engine::Ref<engine::SpriteSkin> cape;           // shows the item's cape mesh; none
  engine::Ref<engine::SpriteSkin> drape;          // shows the item's drape mesh; none
  engine::Ref<engine::SpriteRenderer> LeftLeg;    // shows the item's left leg; none
  engine::Ref<engine::SpriteRenderer> RightLeg;   // shows the item's right leg; none
  engine::Ref<engine::SpriteRenderer> RFoot;      // the figure's own right foot; none
  engine::Ref<engine::SpriteRenderer> LFoot;      // the figure's own left foot; none

  // Run-time state:
  engine::Ref<BodyWear> current;  // the clothing shown, or none

  void VisitFields(engine::FieldVisitor& v) override;
  // The figure shows the item's parts (its feet stay its own); none shows nothing new.
  void SetBodyWear(BodyWear* item);
  // The figure stands where the item is.
  void OnFrame() override;
};

}  // namespace Core::Entities::Character_2::Wearable
