#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bases/common/IOBasket.h"

namespace engine {
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A basket with a lid: it starts closed, each tap opens or closes it, and what lies in it can be
// touched and found only while it is open.
class IOMonsterBasket : public Core::Entities::IOBasket {
 public:
  // Content fields (keys as named):
  std::string basketOpenSound;   // sound keys; "" plays nothing
  std::string basketCloseSound;

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // its own: "OpenBasket", "CloseBasket"
  bool flag = false;                       // open
  engine::Ref<engine::BoxCollider2D> OpenBasketCollider;   // the touch shapes, from the children of these names
  engine::Ref<engine::BoxCollider2D> CloseBasketCollider;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void BasketLidAnim(bool open);
};

}  // namespace Fablewick::DidivurAvuvo
