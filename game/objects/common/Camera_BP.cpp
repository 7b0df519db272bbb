/*
 * Switches a sprite's mask mode as the prop is picked up and let go, each time after the base
 * camera's own handling.
 */
#include "game/objects/common/Camera_BP.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_TYPE(Camera_BP, "Camera_BP");

void Camera_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimpleCamera::VisitFields(v);
  ENGINE_FIELD(v, ObjectTODisvable);
}

void Camera_BP::OnSelected() {
  IOSimpleCamera::OnSelected();
  if (engine::SpriteRenderer* picture = ObjectTODisvable.Get())
    picture->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
}

void Camera_BP::OnReleased() {
  IOSimpleCamera::OnReleased();
  // The mode becomes None whatever it was before the grab; an earlier setting is not restored.
  if (engine::SpriteRenderer* picture = ObjectTODisvable.Get()) picture->maskInteraction = engine::MaskInteraction::None;
}
