/*
 * Flips a lid on each tap and makes the colliders follow it. OnTap lets the base handle the tap,
 * flips flag and passes it to BasketLidAnim, which does the sound, the animation and the collider
 * changes. Those work from the references that Init looks up, so Init has to run first.
 */
#include "game/locations/monsterhouse/IOMonsterBasket.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/util/Collider2DExtension.h"

namespace Fablewick::DidivurAvuvo {

void IOMonsterBasket::VisitFields(engine::FieldVisitor& v) {
  IOBasket::VisitFields(v);
  ENGINE_FIELD(v, basketOpenSound);
  ENGINE_FIELD(v, basketCloseSound);
}

void IOMonsterBasket::Init() {
  IOBasket::Init();
  animator = GetComponent<engine::Animator>();
  if (engine::SceneObject* open = Owner().FindChild("OpenBasketCollider")) OpenBasketCollider = open->GetComponent<engine::BoxCollider2D>();
  if (engine::SceneObject* close = Owner().FindChild("CloseBasketCollider")) CloseBasketCollider = close->GetComponent<engine::BoxCollider2D>();
  basketOpenSound = SoundKey(basketOpenSound, "");
  basketCloseSound = SoundKey(basketCloseSound, "");
  // Matches flag, which starts as false: the main box is off until the first opening.
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
}

bool IOMonsterBasket::OnTap(engine::Vec2 point, int pointerId) {
  IOBasket::OnTap(point, pointerId);
  flag = !flag;
  BasketLidAnim(flag);
  return true;
}

void IOMonsterBasket::BasketLidAnim(bool open) {
  engine::Animator* lid = animator.Get();
  // Without an animator the step ends here, before the sound and the colliders.
  if (!lid) return;
  PlayOneShot(open ? basketOpenSound : basketCloseSound, 1);
  lid->Play(open ? "OpenBasket" : "CloseBasket");
  // The touch collider itself stays in use and only takes over the shape of the matching child, so
  // taps hit the lid as it is drawn. A missing child keeps the last shape.
  engine::BoxCollider2D* shape = open ? OpenBasketCollider.Get() : CloseBasketCollider.Get();
  if (engine::Collider2D* touch = TouchCollider(); touch && shape)
    Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(open);
  // Held objects lose both colliders on closing and get them back on opening; empty references are
  // skipped.
  for (const auto& held : Child)
    if (Core::Entities::IObject* object = held.Get()) {
      if (engine::Collider2D* touch = object->TouchCollider()) touch->SetEnabled(open);
      if (engine::BoxCollider2D* main = object->MainCollider()) main->SetEnabled(open);
    }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOMonsterBasket, "IOMonsterBasket");
