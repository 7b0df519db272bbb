#pragma once

#include "game/characters/WornItem.h"

#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Sprite;
}

namespace Core::Entities::Character_2::Wearable {

// Glasses (id 11): worn in the eye slot, kept on when let go there.
class EyeWear : public WornItem {
 public:
  // Content fields (keys as named):
  bool is3Dgoggle = false;  // wearing it starts the 3D glasses colour effect; false
  engine::Ref<engine::Sprite> AlphaSprite;  // the sprite that effect shows; none

  // The name of the effect's object under the scene camera; one effect at a time.
  static constexpr const char* EffectObjectName = "3DGoggle";

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // The 3D glasses colour effect the wearer runs: after 0.1 s, unless the scene camera already has
  // the effect object, a sprite in front of the camera glows red, green, blue in turn until its
  // effect time passes 0.25 s, then goes. Runs on without the item (the wearer owns it).
  engine::Routine RGBEffect3DGoggle(engine::Sprite* sprite);
  // Ends a running effect: its object under the camera is destroyed.
  void Destroy3DGoggleEffect();
};

// Animated glasses: a press plays "anim0"; put on, they play "anim1" and draw every renderer of
// theirs at order 22, whatever the slot's order.
class EyeWearAdvance : public EyeWear {
 public:
  static constexpr int WornOrder = 22;

  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;  // plays the two states; none: the one on the item's object

  // Run-time state:
  std::vector<engine::SpriteRenderer*> spriteRenderers;  // every sprite renderer under the item, gathered in Init

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void SetSortingOrder(int order) override;
};

}  // namespace Core::Entities::Character_2::Wearable
