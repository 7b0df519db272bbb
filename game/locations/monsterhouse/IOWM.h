#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A towel washer (id 2006) that takes nothing by drops: a tap steps its states, and back at state
// 0 with a towel among its children it runs a wash, after which it steps on by itself.
class IOWM : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> states;  // one picture per state; none
  engine::Ref<engine::SceneObject> animObject;   // the washing machine animated
  engine::Ref<engine::SceneObject> stillObject;  // and still
  engine::Vec2 openColliderOffset, openColliderSize{1, 1};  // the touch box while washing

  // Run-time state:
  int currentState = 0;
  engine::Vec2 closeColliderOffset, closeColloderSize;  // the touch box at set-up
  engine::Ref<engine::Animator> anim;                   // animObject's: "washinMachineAnim"

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject*) override { return false; }
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void TryPlayAnimation();

 private:
  engine::Routine WashThenStep();
};

// A part of a washing machine that only stands in the way: an object coming down above its bottom
// falls to its foot, in front of it.
class IOwashinMachinObstruct : public Core::Entities::IObject {
 public:
  void Init() override {}
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // Called by animations.
  void PlayAnimationSound(const std::string& sound);
};

}  // namespace Fablewick::DidivurAvuvo
