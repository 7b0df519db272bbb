#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class BoxCollider2D;
}

class IOWrapper;

namespace Core::Entities {

// The check-up light (id CHECKUPLIGHT 4164): it is dragged only inside its frame and goes back
// under its holder when let go.
class IOCheckUPLight : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<IOWrapper> lightParent;               // the holder; none: stays where let go
  engine::Ref<engine::BoxCollider2D> restictCollid;  // the allowed area; none: not held back
  // Run-time state: the allowed area's bounds, read once.
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;

 private:
  bool limited_ = false;
};

}  // namespace Core::Entities
