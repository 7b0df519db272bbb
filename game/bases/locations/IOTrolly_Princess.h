#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace PrincessCastle {

// The castle's trolley (id SIMPLE): pushed along the floor, it slides only sideways, between two
// marker objects, and lands only on the ground or against the wall.
class IOTrolly_Princess : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> leftLimit;   // marker whose world x is the leftmost x; none: no limit
  engine::Ref<engine::SceneObject> rightLimit;  // marker whose world x is the rightmost x; none: no limit

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up; its partners are the ground and the wall only.
  void Init() override;
  // y and z stay where they are; x is held between the markers.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
};

}  // namespace PrincessCastle
