/*
 * Keeps enable and disable hooks paired when a component is switched, and passes routine calls to
 * the world's scheduler with the component as host.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::GetWorld() const { return owner_->GetWorld(); }
const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, but hooks wait until the component is created and its object
  // active.
  if (!owner_ || destroyed_ || !created_ || !owner_->ActiveInHierarchy()) return;
  if (enabled && !enableCalled_) {
    // Set before the hook: if OnEnable disables the component again, the nested call sees it, runs
    // OnDisable and clears it, and no start is queued below.
    enableCalled_ = true;
    World& world = GetWorld();
    Ref<Component> self(this);  // OnEnable may destroy this component
    OnEnable();
    if (self && enableCalled_) world.QueueStart(*this);
  } else if (!enabled && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_ || destroyed_ || !owner_->ActiveInHierarchy()) {
    if (owner_)
      owner_->GetWorld().GetLog().Warningf("Routine not started: '{}' is inactive or destroyed", owner_->Name());
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (owner_) GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (owner_) GetWorld().Routines().StopAll(this);
}

}  // namespace engine
