#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class BoxCollider2D;
}

namespace _Brindlewood::Scripts {

// A book that opens when laid on the floor or a table and closes when picked up; taps do nothing.
// Open exactly in openState; its touch, partner and main colliders take the open or closed shape.
class IOBook : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  int openState = 1;                                      // the state in which the book lies open; 1
  engine::Ref<engine::BoxCollider2D> openTouchCollider;  // the shape of the open book; none: the shape stays
  std::string ImpactSound;                                // played when it is let go over anything; ""

  // Run-time state:
  engine::Ref<engine::BoxCollider2D> closeTouchCollider;  // the closed shape, kept on an inactive child

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap object's set-up; the closed shape kept on the child "closeTocuhCollider"; the state applied.
  void Init() override;
  // The tap object's state, then the open or closed shape.
  void UpdateState() override;
  bool OnTap(engine::Vec2, int) override { return false; }
  // Picked up, an open book closes.
  void OnSelected() override;
  // Laid on the floor or a table it opens; the impact sound plays over anything; the answer is the
  // tap object's.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;

  bool IsOpen() const { return currentState == openState; }

 private:
  void PlayImpactSound();
};

}  // namespace _Brindlewood::Scripts
