#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

// The ordinary prop: id SIMPLE with a fixed list of places it may be dropped on, a merge kind from
// its template, and, when respawnable, a return to its start place 5 s after being thrown away.
class IOSimple : public IObject {
 public:
  engine::Vec3 changePosition{0, 100, 0};
  Core::ID::MergeID mergerID = Core::ID::MergeID::DEFAULT;
  bool respawnable = true;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A worn item stays (false); a respawnable prop goes away and comes back 5 s later, any other is
  // destroyed (true).
  bool OnDump() override;

 private:
  engine::Routine Respawn();
};

}  // namespace Core::Entities
