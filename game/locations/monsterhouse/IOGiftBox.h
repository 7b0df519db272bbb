#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace Fablewick::DidivurAvuvo {

// A gift box (id 2020, never dragged) with a door: taps open and close it, a key opens it. An
// instrument dropped on it goes through to the holders inside; anything else falls in front of it.
class IOGiftBox : public Core::Entities::IOSimple {
 public:
  static constexpr float StateDelay = 0.2f;  // seconds before the state's picture shows

  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> children;  // objects lying on it; a tap on them is theirs
  std::vector<engine::Ref<engine::SceneObject>> States;        // one picture per state
  engine::Vec2 openMainCol{1, 1}, openMainColOffset;           // the colliders of the open box
  engine::Vec2 openTouchColOffset, openTouchColSize{1, 1};
  std::string openClip, closeClip;                             // sound keys; "" plays nothing

  // Run-time state:
  int currentState1 = 0;  // 0 closed, 1 open
  int totalState1 = 0;
  engine::Vec2 closeMainCol, closeMainColOffset, closeTouchColOffset, closeTouchColSize;  // recorded at set-up

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void StateUpdate();
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void OpenDoor();
  void CloseDoor();
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }

 private:
  void SetColliders(engine::Vec2 mainSize, engine::Vec2 mainOffset, engine::Vec2 touchOffset, engine::Vec2 touchSize);
};

}  // namespace Fablewick::DidivurAvuvo
