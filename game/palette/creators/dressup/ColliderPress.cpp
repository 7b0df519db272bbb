/*
 * Listens for world presses while enabled and passes on those that land on the object's own
 * collider.
 */
#include "game/palette/creators/dressup/ColliderPress.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace DressUp {

void ColliderPress::OnEnable() {
  engine::Ref<ColliderPress> self(this);
  // The component is also the owner key by which OnDisable removes the handler. The handler tests
  // its Ref before using it.
  GetWorld().System<engine::Input>().WorldPointerDown.Add(this, [self](const engine::PointerEvent& event) {
    if (self) self->OnPress(event);
  });
}

void ColliderPress::OnDisable() { GetWorld().System<engine::Input>().WorldPointerDown.RemoveOwner(this); }

void ColliderPress::OnPress(const engine::PointerEvent& event) {
  // Looked up at each press, so a collider added or replaced later is respected.
  auto* collider = Owner().GetComponent<engine::Collider2D>();
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!collider || !camera) return;
  // The pointer is in screen coordinates and the collider in world ones; z is dropped for the 2D
  // test.
  const engine::Vec3 at = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  if (collider->OverlapPoint({at.x, at.y})) OnColliderPressed();
}

}  // namespace DressUp
