/*
 * Places a dropped object at a set spot in the chamber and switches the smoke on, and a child
 * leaving switches it off. Whether a character is inside is not stored but read from the owner's
 * children at each drop.
 */
#include "game/objects/town/SmokeChamber.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(SmokeChamber, "SmokeChamber");

void SmokeChamber::VisitFields(engine::FieldVisitor& v) {
  IEGroundSurface::VisitFields(v);
  ENGINE_FIELD(v, xPos);
  ENGINE_FIELD(v, smoke);
}

void SmokeChamber::Init() {
  id = Core::ID::COUNTER_SURFACE;
  ShowSmoke(false);
}

void SmokeChamber::ShowSmoke(bool shown) {
  if (engine::SceneObject* effect = smoke.Get()) effect->SetActive(shown);
}

bool SmokeChamber::HoldsCharacter() const {
  // Looks at direct children alone. Objects that are not characters do not block the chamber, so
  // several can be inside together.
  for (const auto& child : Owner().Children())
    if (child->GetComponent<Character_2::CharacterBehaviour>()) return true;
  return false;
}

bool SmokeChamber::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->Bottom() < Bottom() || HoldsCharacter()) return false;
  auto move = MoveOnto(interactee);
  interactee->SetParent(this);
  // The target is in the chamber's local space, so the object is made its child before the move
  // starts.
  engine::Vec3 local = transform().InverseTransformPoint(interactee->PositionAfterSettingBottom(Top() + localY));
  local.x = xPos;
  // A small random depth keeps objects put at the same x from sharing one depth.
  local.z = localZ + GetWorld().Rand().Range(-0.01f, 0.1f);
  interactee->MoveTo(local, move, true);
  ShowSmoke(true);
  return true;
}

void SmokeChamber::OnChildRemoved(IEntity*) { ShowSmoke(false); }

}  // namespace Core::Entities
