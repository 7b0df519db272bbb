#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/AudioClipMetadata.h"

namespace Core::Entities {

// The ordinary prop: id SIMPLE with a fixed list of places it may be dropped on, its own pick and
// drop sounds, a merge kind from its template, and, when respawnable, a return to its start place
// 5 s after being thrown away.
class IOSimple : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 changePosition{0, 100, 0};  // how far a dumped prop is moved out of sight until it respawns
  AudioClipMetadata pickSound;             // played when picked up; none: silent
  AudioClipMetadata dropSound;             // played when it lands on a ground; none: silent
  Core::ID::MergeID mergerID = Core::ID::MergeID::DEFAULT;  // its kind in the merge rules
  bool respawnable = true;  // dumped in the trash it comes back at its start 5 s later; false: destroyed

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void PlayGroundHitSound() override;
  // Nothing when the template gives no pick sound.
  void PlayPickSound() override;
  // A worn item stays (false); a respawnable prop goes away and comes back 5 s later, any other is
  // destroyed (true).
  bool OnDump() override;

 private:
  engine::Routine Respawn();
  void PlaySound(const AudioClipMetadata& sound);
};

}  // namespace Core::Entities
