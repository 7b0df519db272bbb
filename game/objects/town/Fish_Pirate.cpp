/*
 * Resets the linked rod on each press, then leaves the press to its base class, which hands out
 * the item.
 */
#include "game/objects/town/Fish_Pirate.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/town/Fishing_Pirate.h"

using Core::Entities::IObject;

void Fish_Pirate::VisitFields(engine::FieldVisitor& v) {
  IOInstantiate::VisitFields(v);
  ENGINE_FIELD(v, fishing_Game);
}

void Fish_Pirate::Init() {
  IOInstantiate::Init();
  // Set after the base Init, so it holds whatever the base class chose.
  isStatic = true;
  sprite = Owner().GetComponent<engine::SpriteRenderer>();
}

IObject* Fish_Pirate::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (Fishing_Pirate* rod = fishing_Game.Get()) rod->ResetRiling();
  return IOInstantiate::OnPointerDown(point, pointerId);
}

// Calls IObject directly, so anything IOInstantiate does on release is passed over.
IObject* Fish_Pirate::OnPointerUp(engine::Vec2 point, int pointerId) { return IObject::OnPointerUp(point, pointerId); }

ENGINE_REGISTER_TYPE(Fish_Pirate, "Fish_Pirate");
