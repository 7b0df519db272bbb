#pragma once

namespace engine {

struct PointerEvent;

// The UI side of pointer dispatch. The input system offers every press to the router first;
// a press the router takes keeps going to it (moves and the release) and never reaches the world.
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  virtual bool RoutePress(PointerEvent& event) = 0;  // true when a UI element took the press
  virtual void RouteMove(PointerEvent& event) = 0;
  virtual void RouteRelease(PointerEvent& event) = 0;
};

}  // namespace engine
