#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/town/IOWrapper.h"
#include "game/objects/common/CoinLock.h"

// A coin-locked group of props: while its template is not bought the group answers for its
// members (their colliders are off, a tap anywhere on it offers the purchase, what is dropped on it
// stays where it was let go); once bought it stands aside and each member is played with on its
// own. The input system offers nothing inside a locked group to its members.
class IOUnlockableWrapper : public IOWrapper {
 public:
  // Content fields (keys as named): "coinsToUnlock", "buyCanvasDisplay", "disabledColor" (CoinLock).
  CoinLock lock;

  // Run-time state:
  std::vector<engine::Ref<Core::Entities::IObject>> handlers;  // the members switched off while locked

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  // The group's set-up; locked, the members are tinted and switched off once the room's objects
  // are all loaded.
  void Init() override;
  // Locked, its own touch area stays in the hit test, so the group itself can be tapped.
  void InitInPlayMode() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  bool IsLockGroup() const override { return true; }
  // The badge hidden, the members white and touchable again, the record written.
  void Unlock();

 private:
  engine::Routine LockMembers();
  void SwitchMembers(bool enabled);
};
