#pragma once

#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2::Wearable {

// A loose face part (eyebrow, eyes, nose; id 44): no wearer routes it, but parented to a character
// by something else it keeps the order it was given and stays on when let go.
class FacePart : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
  // Logs "PositionUpdate " and the proposed position, then the simple object's filter.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
};

class Eyebrow : public FacePart {};
class Eyes : public FacePart {};
class Nose : public FacePart {};

// A loose mouth (id 11, the glasses' id): the eye slot refuses it, as it is no glasses; a drop always
// runs the drop protocol.
class Mouth : public WornItem {
 public:
  // Content fields (keys as named): those of the worn item.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
