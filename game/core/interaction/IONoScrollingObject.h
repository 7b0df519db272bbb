#pragma once

#include "game/core/interaction/IOScrollingObject.h"

namespace Core::Entities {

// The fixed-camera variant of the scroll object: the camera stays where the scene put it, presses
// on the background find no owner and taps there do nothing.
class IONoScrollingObject : public IOScrollingObject {
 public:
  // The camera position = the hub camera's x and y (z 0), nothing else.
  void Init() override;
  void IUpdate() override {}
  IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
  IObject* OnPointerUp(engine::Vec2, int) override { return nullptr; }
  bool OnTap(engine::Vec2, int) override { return false; }
};

}  // namespace Core::Entities
