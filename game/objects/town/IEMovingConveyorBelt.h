#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class QuadMesh;
class SceneObject;
}

namespace Core::Entities {

// The belt's surface: a four-corner mesh between its corner markers whose texture scrolls along
// with what the belt carries.
class IEMovingConveyorBelt : public IEntity {
 public:
  // Content fields (keys as named): the corners of the surface, in this object's space; any may be absent.
  engine::Ref<engine::SceneObject> topLeft, bottomLeft, bottomRight, topRight;

  // Run-time state:
  engine::Ref<engine::QuadMesh> mesh;     // the mesh on this object, made when missing
  std::array<engine::Vec2, 4> origUVs{};  // the texture points of the corners: (0, 1), (0, 0), (1, 0), (1, 1)

  void VisitFields(engine::FieldVisitor& v) override;
  // The mesh's corners are the markers' local positions, top left, bottom left, bottom right, top
  // right; without all four markers the mesh keeps its own corners.
  void Init() override;
  // Scrolls the texture by a world distance: x over the belt's width added to every u.
  void Move(float x);
};

}  // namespace Core::Entities
