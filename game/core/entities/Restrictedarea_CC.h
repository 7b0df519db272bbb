#pragma once

#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// An area of the character creator that objects may not stay in: a dropped object is moved out
// past its edge.
class Restrictedarea_CC : public IEntity {
 public:
  enum class Side { LEFT = 0, RIGHT = 1 };

  // Content fields (keys as named):
  Side side = Side::LEFT;  // 0 LEFT: objects go onto the area's right edge; 1 RIGHT: onto its left edge

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Always true: for side RIGHT the object's right edge goes onto the area's left edge; for side
  // LEFT onto the area's own right edge. Its y becomes the area's bottom, z is kept.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
