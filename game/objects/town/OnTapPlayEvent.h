#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Alternates an animator between "anim0" and "anim1" at each call, for an animation event or a
// control of the scene content to call.
class OnTapPlayEvent : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;  // none: the calls only count
  std::string animationstring;  // read by no behaviour
  int state = 0;  // the next call plays "anim<state mod 2>"; 0 from the first frame

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override { state = 0; }
  void PlayAnimation();
};
