#pragma once

#include "game/bases/common/IOSimpleTap.h"
#include "game/bases/locations/IOAnimatedDoor.h"

namespace _Brindlewood::Scripts {

// A tap object that stands behind an IODerivedAnimDoor; the door replays its state when it opens.
class IODerivedSimpleTap : public Core::IOSimpleTap {
  // Content fields: none (the tap object's).
};

// An animated door that wakes the tap objects behind it: once it has opened, every active
// IODerivedSimpleTap in its slots replays its current state delayTime seconds later.
class IODerivedAnimDoor : public Fablewick::DidivurAvuvo::IOAnimatedDoor {
 public:
  // Content fields (keys as named):
  float delayTime = 0;  // seconds from the opening to the replay; 0

  void VisitFields(engine::FieldVisitor& v) override;
  void UpdateState() override;
};

}  // namespace _Brindlewood::Scripts
