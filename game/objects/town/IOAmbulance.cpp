/*
 * Supplies the driver, oxygen mask and extra animators to the departure, arrival and record steps
 * of AmbulanceBase. The seat's child decides whether it may leave and whose guid is saved;
 * restoring seats a palette character found by that guid.
 */
#include "game/objects/town/IOAmbulance.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOChair.h"
#include "game/characters/IOOxygenMask.h"
#include "game/core/entities/IEBed.h"
#include "game/palette/PaletteObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOAmbulance, "IOAmbulance");

void IOAmbulance::VisitFields(engine::FieldVisitor& v) {
  AmbulanceBase::VisitFields(v);
  ENGINE_FIELD(v, ioChair);
  ENGINE_FIELD(v, mask);
  ENGINE_FIELD(v, anotherAnimToPlay);
}

// Both a seated driver and a bed are needed; a missing seat counts as not ready.
bool IOAmbulance::DepartureReady() const {
  const IOChair* seat = ioChair.Get();
  return seat && seat->child && bed;
}

void IOAmbulance::PlayOtherAnimation(int state) {
  for (const auto& animator : anotherAnimToPlay)
    if (engine::Animator* a = animator.Get()) a->Play("anim" + std::to_string(state));
}

void IOAmbulance::OnLeaving() {
  CheckingMask();
  PlayOtherAnimation(0);
}

void IOAmbulance::CheckingMask() {
  auto* oxygen = mask.Get();
  // A mask without a parent is left where it is.
  if (!oxygen || !oxygen->Parent()) return;
  const IEBed* inner = ieBed.Get();
  // With a character on the inner bed the mask is moved back even if the ambulance is already its
  // parent.
  if (oxygen->Parent() == this && !(inner && inner->IsCharacterPresent())) return;
  oxygen->SetParent(this);
  oxygen->MoveTo(oxygen->initPos, nullptr, true);
}

void IOAmbulance::OnOffered() { GetWorld().GetLog().Info("This 1"); }
void IOAmbulance::OnTaken() { GetWorld().GetLog().Info("This 2"); }

void IOAmbulance::WritePassengers(nlohmann::ordered_json& stretcherRecord) {
  const IOChair* seat = ioChair.Get();
  // With an empty seat the key is left out.
  if (IObject* driver = seat ? seat->child.Get() : nullptr) stretcherRecord["chairCharGuid"] = driver->TemplateGuid();
}

void IOAmbulance::RestorePassengers(const std::string& driverGuid) {
  // An empty guid means no driver was saved, so it returns without the warning below.
  if (driverGuid.empty()) return;
  IOChair* seat = ioChair.Get();
  Core::Systems::Palette::PaletteObject* driver = PaletteCharacter(driverGuid);
  if (!seat || !driver) {
    GetWorld().GetLog().Warningf("{}: no palette character {} in the scene to drive it", Owner().Name(), driverGuid);
    return;
  }
  // The character is handed to the seat as in a drop, so the seat does its own placing.
  driver->OnHandleInteractor(seat);
}

void IOAmbulance::RegisterParts() {
  AmbulanceBase::RegisterParts();
  if (IOChair* seat = ioChair.Get()) seat->SetISystem(GetISystem());
  if (auto* oxygen = mask.Get()) oxygen->SetISystem(GetISystem());
}

}  // namespace Core::Entities
