/*
 * Feeds pointer movement to a credits object as world-space y steps. OnStart prepares the touch
 * area and subscribes to the world pointer events; a press inside the area claims the pointer, its
 * drags pass on the change since the previous event, and its release frees the claim. pId and
 * start carry the drag from one event to the next, and OnDestroy drops the subscriptions.
 */
#include "game/progression/CreditsScroller.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/progression/Credits.h"

namespace Fablewick::UI {

void CreditsScroller::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, credits); }

void CreditsScroller::OnStart() {
  box = Owner().GetComponent<engine::BoxCollider2D>();
  if (!box) box = Owner().AddComponent<engine::BoxCollider2D>();
  box->SetSize({100, 100});
  camera = engine::Camera::Main(GetWorld());
  engine::Input& input = GetWorld().System<engine::Input>();
  engine::Ref<CreditsScroller> self(this);
  // Registered under this as owner, the key OnDestroy removes by; the Ref check covers a component
  // that is already gone.
  input.WorldPointerDown.Add(this, [self](const engine::PointerEvent& e) {
    if (self) self->PointerDown(e);
  });
  input.WorldPointerDrag.Add(this, [self](const engine::PointerEvent& e) {
    if (self) self->PointerDrag(e);
  });
  input.WorldPointerUp.Add(this, [self](const engine::PointerEvent& e) {
    if (self) self->PointerUp(e);
  });
}

void CreditsScroller::OnDestroy() {
  engine::Input& input = GetWorld().System<engine::Input>();
  input.WorldPointerDown.RemoveOwner(this);
  input.WorldPointerDrag.RemoveOwner(this);
  input.WorldPointerUp.RemoveOwner(this);
}

float CreditsScroller::WorldY(const engine::PointerEvent& e) const {
  engine::Camera* view = camera.Get();
  return view ? view->ScreenToWorldPoint({e.position.x, e.position.y, 0}).y : e.position.y;
}

void CreditsScroller::PointerDown(const engine::PointerEvent& e) {
  // The first pointer keeps the drag until it is released, and without a box nothing can be hit.
  if (pId != NO_POINTER || !box) return;
  engine::Camera* view = camera.Get();
  if (!view) return;
  const engine::Vec3 at = view->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  if (!box->OverlapPoint({at.x, at.y})) return;
  pId = e.pointerId;
  start = at.y;
}

void CreditsScroller::PointerDrag(const engine::PointerEvent& e) {
  if (e.pointerId != pId) return;
  const float y = WorldY(e);
  // Passes a step, not the total: from y 2.0 to 2.5 sends 0.5, and the next step counts from 2.5.
  if (Credits* c = credits.Get()) c->OnDrag(y - start);
  start = y;
}

void CreditsScroller::PointerUp(const engine::PointerEvent& e) {
  if (e.pointerId == pId) pId = NO_POINTER;
}

}  // namespace Fablewick::UI

ENGINE_REGISTER_TYPE(Fablewick::UI::CreditsScroller, "CreditsScroller");
