#pragma once

#include "game/core/entities/IOSimple.h"
#include "game/objects/common/CoinLock.h"

// The coin lock added to an object kind: while the template is not bought the object is tinted
// grey, cannot be picked up, takes nothing and is taken by nothing, and a tap offers to buy it.
// Once bought it is the kind it is built on. The kind's own set-up always runs, so a locked object
// is identified, found, tapped and saved like its kind; only its play is held back.
template <class Base>
class IOUnlockable : public Base {
 public:
  using Kind = Base;

  // Content fields (keys as named): "coinsToUnlock", "buyCanvasDisplay", "disabledColor" (CoinLock).
  CoinLock lock;

  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    lock.VisitFields(v);
  }
  void OnCreate() override {
    Base::OnCreate();
    this->IsUnlockable = true;
  }
  void Init() override {
    Base::Init();
    this->IsUnlockable = true;
    lock.GatherSprites(this->Owner());
    lock.Apply(*this);
  }
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override {
    return this->IsUnlocked() ? Base::OnPointerDown(point, pointerId) : nullptr;
  }
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override {
    return this->IsUnlocked() ? Base::OnPointerUp(point, pointerId) : nullptr;
  }
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override {
    return this->IsUnlocked() && Base::OnHandleInteractee(interactee);
  }
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override {
    return this->IsUnlocked() && Base::OnHandleInteractor(entity);
  }
  bool OnTap(engine::Vec2 point, int pointerId) override {
    if (this->IsUnlocked()) {
      lock.HideBadge();
      return Base::OnTap(point, pointerId);
    }
    engine::Ref<IOUnlockable> self(this);
    lock.Offer(*this, [self] {
      if (self) self->Unlock();
    });
    return true;
  }
  // The action the coin dialog runs once the coins are spent.
  void Unlock() { lock.Unlock(*this); }
};

// A prop that, locked, still settles once where it stands when the room is set up; every later
// placement waits for the unlock.
class IOUnlockableSimple : public IOUnlockable<Core::Entities::IOSimple> {
 public:
  // Run-time state:
  bool handledOnce = false;  // the first placement since the set-up went through

  void Init() override;
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
};
