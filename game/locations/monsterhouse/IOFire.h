#pragma once

#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace Fablewick::DidivurAvuvo {

// A fire that burns out: lit (state 1) by a tap, its flame picture goes out delay seconds later
// while the state stays 1; the next tap shows state 0.
class IOFire : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  float delay = 0;  // seconds a lit flame burns

  void VisitFields(engine::FieldVisitor& v) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;

 private:
  engine::Routine BurnOut();
};

}  // namespace Fablewick::DidivurAvuvo
