#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities::Character_2::Wearable {

// The floating tube (id 5013): worn round a character's waist (the waist slot), its front drawn in
// front of the body and its back behind it.
// Partial: only what the waist slot needs; floating in water and a rest point are not built.
class IOFloatingTube : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> frontRenderer;  // the part in front of the wearer; none
  engine::Ref<engine::SpriteRenderer> backRenderer;   // the part behind the wearer; none
  int frontOrder = 0;  // the front part's sorting order while worn; 0
  int backOrder = 0;   // the back part's sorting order while worn; 0

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5013, taken by a character too.
  void Init() override;
  // Becomes the character's child under the transform, upright, eases to the transform's origin,
  // its sorting group off and its two parts at their worn orders.
  void PlaceOnCharacter(Core::Entities::IEntity* character, engine::Transform* at);
  // Turns upright and grows back to scale 1; the sorting group on again.
  void OnRemovedFromCharacter();
};

}  // namespace Core::Entities::Character_2::Wearable
