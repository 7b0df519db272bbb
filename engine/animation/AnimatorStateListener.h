#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Implemented by components that want to know when the animator on their object enters or leaves a
// state (on any layer). Called in component order, after the animator's own events.
class AnimatorStateListener {
 public:
  virtual ~AnimatorStateListener() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
