#pragma once

#include "game/bases/common/IOSimpleTap.h"

namespace Core::Entities {

// A TV (id TV 39) that its remote switches through its states. It is not set up as a tap object:
// its state count, state objects and animator are the template's as they stand. Things dropped on
// its screen fall to its foot, in front of it.
class IOTV : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  bool handleObstruct = true;  // objects let go above its bottom fall to its bottom; true

  void VisitFields(engine::FieldVisitor& v) override;
  // Only the id.
  void Init() override;
  // With handleObstruct, an object whose bottom is at or above the TV's drops to the TV's bottom
  // one unit in front of it; true then.
  bool OnObstructInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
