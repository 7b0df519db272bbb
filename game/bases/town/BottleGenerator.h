#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}
namespace Core {
class IOSimpleTap;
}

namespace Core::Entities {

// A tap dispenser: a tap makes one bottle at startPos, which then moves to toPosition. The bottle
// is picked by the state of an optional tap-state object, else at random. One bottle at a time:
// while one named "bottle" is still under the dispenser a tap makes nothing, and the dispenser
// takes no touch until the new bottle has appeared.
class BottleGenerator : public IObject {
 public:
  static constexpr const char* DefaultTapSound = "magic poof sound 1";
  static constexpr const char* BottleName = "bottle";

  // Content fields (keys as named):
  float delay = 0;                              // seconds before a bottle is made; 0
  std::vector<engine::Ref<IObject>> bottles;    // the bottle templates; none: nothing is made
  int index = 0;                                // a running bottle count, back to 0 at the end of bottles
  engine::Ref<engine::SceneObject> startPos;    // where a new bottle is made; none: the dispenser's place
  engine::Ref<engine::SceneObject> toPosition;  // where it then goes; none: it stays
  engine::Ref<Core::IOSimpleTap> simpleTap;     // its current state picks the bottle; may be absent
  std::string tapSound = DefaultTapSound;       // played when the bottle arrives; "magic poof sound 1"

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap sound resolved (its default when no clip has its name, else silent).
  void Init() override;
  // The dispenser never follows a pointer.
  void IUpdate() override {}
  // Makes a bottle unless one is still there; always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The timed making of one bottle.
  virtual engine::Routine generate();

 protected:
  // The template the tap-state object's state (else chance) picks; none, logged, when that state
  // names no bottle.
  IObject* PickBottle();
  bool HoldsBottle() const;
};

}  // namespace Core::Entities
