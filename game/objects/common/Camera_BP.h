#pragma once

#include "engine/core/Ref.h"
#include "game/objects/common/IOSimpleCamera.h"

namespace engine {
class SpriteRenderer;
}

// The living room's camera prop: while it is held, its picture shows only inside sprite masks, so
// the lens reveals what lies under it.
class Camera_BP : public Core::IOSimpleCamera {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> ObjectTODisvable;  // the revealed picture; none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnSelected() override;
  void OnReleased() override;
};
