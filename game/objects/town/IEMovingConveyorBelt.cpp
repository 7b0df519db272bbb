/*
 * Draws the belt as a textured quad and scrolls it by shifting texture points while the corners
 * stay put. Init finds or adds the mesh and gives it its starting texture points and corners. Move
 * then changes the mesh's own uvs, so origUVs keeps the starting values.
 */
#include "game/objects/town/IEMovingConveyorBelt.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/QuadMesh.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEMovingConveyorBelt, "IEMovingConveyorBelt");

void IEMovingConveyorBelt::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, topLeft);
  ENGINE_FIELD(v, bottomLeft);
  ENGINE_FIELD(v, bottomRight);
  ENGINE_FIELD(v, topRight);
}

void IEMovingConveyorBelt::Init() {
  if (!mesh) mesh = GetComponent<engine::QuadMesh>();
  if (!mesh) mesh = Owner().AddComponent<engine::QuadMesh>();
  origUVs = {engine::Vec2{0, 1}, engine::Vec2{0, 0}, engine::Vec2{1, 0}, engine::Vec2{1, 1}};
  engine::QuadMesh* quad = mesh.Get();
  // The mesh's two triangles (0, 1, 2) and (0, 2, 3) are the belt's (0, 2, 1) and (0, 3, 2).
  quad->SetUVs(origUVs);
  if (topLeft && bottomLeft && bottomRight && topRight)
    quad->SetVertices({topLeft->transform().LocalPosition(), bottomLeft->transform().LocalPosition(),
                       bottomRight->transform().LocalPosition(), topRight->transform().LocalPosition()});
}

void IEMovingConveyorBelt::Move(float x) {
  engine::QuadMesh* quad = mesh.Get();
  if (!quad || !topLeft || !topRight) return;
  // With the left marker at x -2 and the right one at 2 the span is -4, so a move of 1 adds -0.25
  // to every u and the picture shifts a quarter of the width to the right. Markers at the same x
  // would mean a division by zero, hence the test below.
  const float span = topLeft->transform().LocalPosition().x - topRight->transform().LocalPosition().x;
  if (span == 0) return;
  for (engine::Vec2& uv : quad->uvs) uv.x += x / span;
}

}  // namespace Core::Entities
