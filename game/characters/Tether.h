#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities::Character_2::Wearable {

// The helpers of a tethered item: an area's world bounds, a position held inside them, and the
// way back home.
struct Tether {
  // The proposed position with x and y held inside the area's world bounds; no area: no limit.
  static engine::Vec3 Clamp(engine::Vec3 position, const engine::Collider2D* area);
  // True when the point lies outside the area's world bounds; no area: never.
  static bool Outside(engine::Vec3 position, const engine::Collider2D* area);
  // The area's lower and upper world corners; no area: (0, 0).
  static engine::Vec2 Min(const engine::Collider2D* area);
  static engine::Vec2 Max(const engine::Collider2D* area);
  // Back under home, then a linear move to its local home position (alpha step 0.075 a tick).
  static void ReturnHome(IObject& item, IEntity* home, engine::Vec3 initPos);
};

// A clinic item that hangs on an object of the room (the oxygen mask on its holder, the drip band
// on its stand): it starts there, can be pulled about only inside its area, and goes back home
// when let go on the floor or a wall, or when the one wearing it walks out of the area. Base is
// the item's worn-item class; the item names its home.
template <class Base>
class Tethered : public Base {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::BoxCollider2D> restricCollid;  // the area the item stays in; none: no limit

  // Run-time state:
  engine::Vec3 initPos;  // its local position on its home at Init

  void VisitFields(engine::FieldVisitor& v) override {
    Base::VisitFields(v);
    ENGINE_FIELD(v, restricCollid);
  }
  // Worn by a character that has left the area: back home.
  void IUpdate() override {
    Base::IUpdate();
    const IEntity* parent = this->Parent();
    if (parent && parent->id == Core::ID::CHARACTER && Tether::Outside(this->Position(), Area())) ReturnHome();
  }
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override {
    return Base::OnPositionUpdate(Tether::Clamp(position, Area()));
  }
  // Let go on the floor or a wall: back home, taken.
  bool OnHandleInteractor(IEntity* entity) override {
    if (entity && (entity->id == Core::ID::GROUND || entity->id == Core::ID::WALL)) {
      ReturnHome();
      return true;
    }
    return Base::OnHandleInteractor(entity);
  }

  // The area's world bounds.
  float Xmin() const { return Tether::Min(Area()).x; }
  float Xmax() const { return Tether::Max(Area()).x; }
  float Ymin() const { return Tether::Min(Area()).y; }
  float Ymax() const { return Tether::Max(Area()).y; }

 protected:
  // The object the item hangs on; none: the hub.
  virtual IEntity* Home() const = 0;
  // Remembers where the item hangs and puts it on its home; the item's Init calls it last.
  void StartAtHome() {
    initPos = this->LocalPosition();
    if (IEntity* home = Home()) this->SetParent(home, nullptr);
  }
  void ReturnHome() { Tether::ReturnHome(*this, Home(), initPos); }

 private:
  const engine::Collider2D* Area() const { return restricCollid.Get(); }
};

}  // namespace Core::Entities::Character_2::Wearable
