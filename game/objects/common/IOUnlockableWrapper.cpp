/*
 * Makes a group of props act as one locked object until it is bought. Init hides the badge of a
 * bought group; for a locked one it starts LockMembers, which waits for the room, tints the group
 * and switches off the members' colliders. The members are kept in handlers, so Unlock switches on
 * the same ones. The pointer and drop methods ask IsUnlocked on each call, so they change their
 * answer as soon as the group is bought.
 */
#include "game/objects/common/IOUnlockableWrapper.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOUnlockableWrapper::VisitFields(engine::FieldVisitor& v) {
  IOWrapper::VisitFields(v);
  lock.VisitFields(v);
}

void IOUnlockableWrapper::OnCreate() {
  IOWrapper::OnCreate();
  IsUnlockable = true;
}

void IOUnlockableWrapper::Init() {
  IOWrapper::Init();
  IsUnlockable = true;
  CoinLock::CheckRecord(*this);
  if (IsUnlocked())
    lock.HideBadge();
  else
    StartRoutine(LockMembers());
}

engine::Routine IOUnlockableWrapper::LockMembers() {
  // The members rebuilt from the room's save arrive with the room's objects.
  while (SceneBuilder* loader = SceneBuilder::Instance()) {
    // Both conditions must hold before the members are gathered, or some could be missed and stay
    // playable. Without a loader the loop ends at once and the locking goes ahead.
    if (loader->ObjectsLoaded() && !loader->IsSceneLoading()) break;
    co_await engine::WaitNextFrame();
  }
  // The group may have been bought during the wait; locking it now would undo that.
  if (IsUnlocked()) co_return;
  lock.GatherSprites(Owner());
  lock.Tint(lock.disabledColor);
  // Emptied first, so that a repeated set-up does not list a member twice.
  handlers.clear();
  std::vector<IObject*> members;
  Owner().GetComponentsInChildren(members);
  // The group itself is left out, or its own touch collider would go off and it could not be
  // tapped. Inactive members are left out as well, so neither locking nor unlocking changes their
  // colliders.
  for (IObject* member : members)
    if (member != this && member->IsActiveAndEnabled()) handlers.emplace_back(member);
  SwitchMembers(false);
}

void IOUnlockableWrapper::SwitchMembers(bool enabled) {
  for (auto& ref : handlers) {
    IObject* member = ref.Get();
    // A reference that no longer resolves is skipped, and so is each collider a member does not
    // have.
    if (!member) continue;
    if (engine::BoxCollider2D* main = member->MainCollider()) main->SetEnabled(enabled);
    if (engine::Collider2D* touch = member->TouchCollider()) touch->SetEnabled(enabled);
    if (engine::Collider2D* partner = member->InteracteeCollider()) partner->SetEnabled(enabled);
  }
}

void IOUnlockableWrapper::InitInPlayMode() {
  IOWrapper::InitInPlayMode();
  if (IsUnlocked()) return;
  if (Core::Systems::InteractiveSystem* hub = GetISystem()) hub->RegisterTouchCollider(TouchCollider(), this);
}

// Locked, it takes the pointer so nothing below does, but never starts a drag.
IObject* IOUnlockableWrapper::OnPointerDown(engine::Vec2, int) { return IsUnlocked() ? nullptr : this; }

IObject* IOUnlockableWrapper::OnPointerUp(engine::Vec2, int) { return IsUnlocked() ? nullptr : this; }

// Locked, it accepts the drop and does nothing with it; unlocked, it declines.
bool IOUnlockableWrapper::OnHandleInteractee(IObject*) { return !IsUnlocked(); }

bool IOUnlockableWrapper::OnHandleInteractor(IEntity*) { return !IsUnlocked(); }

bool IOUnlockableWrapper::OnTap(engine::Vec2, int) {
  if (IsUnlocked()) {
    lock.HideBadge();
    return false;
  }
  // The purchase may finish after the group is gone, so the callback holds a Ref and tests it
  // instead of capturing a bare this.
  engine::Ref<IOUnlockableWrapper> self(this);
  lock.Offer(*this, [self] {
    if (self) self->Unlock();
  });
  return true;
}

void IOUnlockableWrapper::Unlock() {
  lock.Unlock(*this);
  // If the purchase comes before LockMembers has filled handlers, there is nothing to switch here,
  // and the routine stops at its own IsUnlocked test.
  SwitchMembers(true);
}

ENGINE_REGISTER_TYPE(IOUnlockableWrapper, "IOUnlockableWrapper");
