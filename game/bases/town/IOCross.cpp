/*
 * Puts the cross into its waiting state: no dig begun, collider off, treasure inactive. Init does
 * not call IOSimple::Init, so set-up added there does not reach the cross.
 */
#include "game/bases/town/IOCross.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOCross::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, sprite);
  ENGINE_FIELD(v, coll);
  ENGINE_FIELD(v, treasurebox);
  ENGINE_FIELD(v, Treasure);
  ENGINE_FIELD(v, endpos);
  ENGINE_FIELD(v, hiddenarea);
}

void IOCross::Init() {
  id = Core::ID::CROSS;
  digStarted = false;
  if (!sprite) sprite = Owner().GetComponent<engine::SpriteRenderer>();
  if (!coll) coll = MainCollider();
  // Comes after the fallback above, so a collider taken from the object itself is switched off
  // too.
  if (coll) coll->SetEnabled(false);
  if (IObject* treasure = Treasure.Get()) treasure->Owner().SetActive(false);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOCross, "IOCross");
