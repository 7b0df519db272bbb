#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A mystery box (id 2011): taps open and shut its lid, and its slot objects appear openDuration
// after it opened and vanish closeDuration after it shut, also objects that arrive later.
class IOMysteryBox : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> Slots;  // shown only while open; none
  engine::Ref<engine::Collider2D> openDoorTouchCollider;  // the touch shape while open; none: kept
  float closeDuration = 0;  // seconds
  float openDuration = 0;

  // Run-time state:
  engine::Ref<engine::Collider2D> closeDoorTouchCollider;  // the touch shape while shut

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void IUpdate() override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;

 private:
  double stateSince_ = 0;
  int appliedState_ = -1;
};

}  // namespace Fablewick::DidivurAvuvo
