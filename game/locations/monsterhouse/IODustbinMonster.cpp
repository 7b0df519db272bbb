/*
 * Disposes of objects dropped on it: the handler refuses the drop while closed, otherwise asks the
 * object to dump itself and plays the puff found at set-up.
 */
#include "game/locations/monsterhouse/IODustbinMonster.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

void IODustbinMonster::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, isClosed);
}

void IODustbinMonster::Init() {
  IOSimple::Init();
  id = Core::ID::DUSTBIN;
  onReleaseFilter.AddInteractors({Core::ID::DUSTBIN_TOP});
  boom = Owner().GetComponentInChildren<engine::ParticleSystem>(true);
}

bool IODustbinMonster::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (isClosed || !interactee || interactee == this) return false;
  // The sound needs both an object that agreed to be dumped and a key; the puff plays and the drop
  // counts as taken even if OnDump answers false.
  if (interactee->OnDump() && !pickSound.key.empty()) PlayOneShot(pickSound.key, pickSound.volume);
  if (engine::ParticleSystem* puff = boom.Get()) puff->Play();
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IODustbinMonster, "IODustbinMonster");
