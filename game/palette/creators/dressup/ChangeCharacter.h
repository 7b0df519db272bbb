#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/palette/creators/dressup/ColliderPress.h"

namespace DressUp {

// Shows one of four character variants by two flags shared by every instance: age picks the big
// (false) or small (true) list, gender its first (false) or second (true) object. A press on the
// object named "changeCharacter" flips the age, on "changeGenger" the gender; any press re-shows.
class ChangeCharacter : public ColliderPress {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> bigChara;    // the grown-up variants; none
  std::vector<engine::Ref<engine::SceneObject>> smallChara;  // the small variants; none

  // Run-time state:
  static bool characterAge;     // false: big, true: small
  static bool characterGender;  // false: first, true: second

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnColliderPressed() override;
  // Every variant off, then the one of the flags on (a missing one is logged).
  void ShowVariant();
};

}  // namespace DressUp
