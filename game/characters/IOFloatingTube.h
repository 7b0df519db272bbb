#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
}
namespace Core {
class RestPoint;
}

namespace Core::Entities::Character_2::Wearable {

// The swim ring (id 5013): worn round a character's waist (the waist slot), its front drawn in
// front of the body and its back behind it. It can be dropped on a character, not into a hand or
// onto a chair, and floats in water at its own height.
class IOFloatingTube : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> frontRenderer;  // the half in front of the wearer; none
  engine::Ref<engine::SpriteRenderer> backRenderer;   // the half behind the wearer; none
  int frontSortingOrder = 3;    // the front half's sorting order while worn; 3
  int backSortingOrder = -20;   // the back half's sorting order while worn; -20
  float height = 0;             // its water-height offset, world units; 0
  engine::Vec2 offsetPos;       // its offset from the waist, taken off when it has a rest point; (0, 0)

  // Run-time state:
  engine::Ref<engine::SortingGroup> sortingGroup;  // its own, if any
  engine::Ref<Core::RestPoint> restPoint;          // its own, if any

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 5013, a character instead of a hand or a chair, and the water height.
  void Init() override;
  // Becomes the character's child under the transform, upright, eases to its place at the waist,
  // its sorting group off and its two halves at their worn orders.
  void PlaceOnCharacter(Core::Entities::IEntity* character, engine::Transform* at);
  // Turns upright and grows back to scale 1; the sorting group on again.
  void OnRemovedFromCharacter();
};

}  // namespace Core::Entities::Character_2::Wearable
