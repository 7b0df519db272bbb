#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2::Wearable {

// The clothing preview figure: a picked-up piece of clothing shows itself on a copy of this
// template. Play mode keeps the template (the asset named "Mannequin") for the clothes to copy.
class Mannequin : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> RightHand;
  engine::Ref<engine::SpriteRenderer> LeftHand;
  engine::Ref<engine::SpriteRenderer> shirt;
  engine::Ref<engine::SpriteRenderer> LeftLeg;
  engine::Ref<engine::SpriteRenderer> RightLeg;
  engine::Ref<engine::SpriteRenderer> RFoot;
  engine::Ref<engine::SpriteRenderer> LFoot;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Entities::Character_2::Wearable
