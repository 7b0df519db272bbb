#pragma once

#include "game/characters/WornItem.h"

// A mask (id 4163): worn in the mask slot; put on, it plays its animation on the wearer: its
// character animation on a two-legged character, its pet animation on the cat.
class Mask : public Core::Entities::Character_2::Wearable::WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
  // The slot's order, then the wearer's animator plays the mask's character or pet animation.
  void SetSortingOrder(int order) override;
};

// A patterned mask: its pattern layer (the sprite renderer of its first child that has one, made
// when there is none) draws just above the mask when worn and at order 0 when parented anywhere.
class Mask_PC : public Mask {
 public:
  static constexpr const char* PatternLayerName = "childRenderer";

  // Content fields (keys as named): those of the mask.

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> childRenderer;  // the pattern layer, found or made in Init

  // Finds or makes the pattern layer, then the mask's Init.
  void Init() override;
  // The mask's parenting, then the pattern layer at order 0.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
  // The mask's order and animation, then the pattern layer just above it.
  void SetSortingOrder(int order) override;
};
