/*
 * Runs a four-legged animal as a palette object made of parts. Init gathers the parts,
 * OnRegistered binds them to the animal, and IUpdate passes each update on to them. The overrides
 * add to PaletteObject's handling of drops, parenting and places. Parts are held by Ref and
 * checked at each use, since one may be gone.
 */
#include "game/characters/FourLeggedBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/FourLeggedBackSeat.h"
#include "game/characters/FourLeggedPart.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::FourLegged {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(FourLeggedBehaviour, "FourLeggedBehaviour");

void FourLeggedBehaviour::VisitFields(engine::FieldVisitor& v) {
  PaletteObject::VisitFields(v);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, parts);
  ENGINE_FIELD(v, animalSound);
  ENGINE_FIELD(v, animalType);
}

void FourLeggedBehaviour::Init() {
  id = ID::FOUR_LEGGED;
  // Cleared first, so a repeated Init does not add to an old set of interactors.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::BOUNDARIES, ID::COUNTER_SURFACE});
  // Empty references go before the check below: a list of nothing but empty entries then counts as
  // empty, and the child parts are searched for instead.
  std::erase_if(parts, [](const engine::Ref<FourLeggedPart>& part) { return !part; });
  if (parts.empty())
    for (FourLeggedPart* part : Owner().GetComponentsInChildren<FourLeggedPart>(true)) parts.emplace_back(part);
  partsData = nullptr;
}

void FourLeggedBehaviour::OnRegistered() {
  PaletteObject::OnRegistered();
  for (auto& part : parts)
    if (FourLeggedPart* p = part.Get()) p->ReInitialize(this);
}

bool FourLeggedBehaviour::OnObstructInteractee(Core::Entities::IObject* interactee) {
  // The base runs first and its refusal stands; the null check guards the id read below.
  if (!PaletteObject::OnObstructInteractee(interactee) || !interactee) return false;
  // Characters are turned down here, so they are not dropped at the animal's feet.
  if (interactee->id == ID::CHARACTER) return false;
  return DropBelowFeet(interactee);
}

void FourLeggedBehaviour::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  // An animal let go without an interactive system sets its own first, then does the same for what
  // rides on its back seats. This comes before the base parenting, which therefore runs with those
  // calls already made.
  if (!newParent && !GetISystem()) {
    IEntity::SetISystem();
    for (auto& part : parts)
      if (auto* seat = dynamic_cast<FourLeggedBackSeat*>(part.Get()))
        for (IEntity* riding : seat->Owner().GetComponentsInChildren<IEntity>(true))
          if (riding != seat) riding->SetISystem();
  }
  PaletteObject::SetParent(newParent, parentTransform);
}

void FourLeggedBehaviour::IUpdate() {
  PaletteObject::IUpdate();
  for (auto& part : parts)
    if (FourLeggedPart* p = part.Get()) p->IEUpdate();
}

bool FourLeggedBehaviour::OnHandleInteractor(Core::Entities::IEntity* place) {
  const bool taken = PaletteObject::OnHandleInteractor(place);
  // Idle is played only once the base has accepted the place, and only for a chair; the base's
  // answer is returned unchanged.
  if (taken && place && place->id == ID::CHAIR && animator) animator->Play("Idle");
  return taken;
}

void FourLeggedBehaviour::PlayGroundHitSound() { PlayHubSound("character drop"); }

void FourLeggedBehaviour::PlayPickSound() { PlayHubSound("character pick up"); }

}  // namespace Core::Entities::FourLegged
