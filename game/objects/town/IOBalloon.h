#pragma once

#include "game/bases/town/IOBall.h"

// A balloon: a ball whose throw speed is capped at 0.1 a step and that, made from a template,
// either sinks or rises. It tracks no hover partner while dragged.
class IOBalloon : public IOBall {
 public:
  // The ball's set-up, then gravity changes sign with probability one half.
  void Init() override;
  // Rolls like the ball; the direction is the step scaled to length 0.1 (none for a step under
  // 0.00001). The object's own move bookkeeping is skipped.
  void OnMoved(engine::Vec2 step) override;
};
