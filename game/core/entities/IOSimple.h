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
  engine::Vec3 changePosition{0, 100, 0};
  AudioClipMetadata pickSound;
  AudioClipMetadata dropSound;
  Core::ID::MergeID mergerID = Core::ID::MergeID::DEFAULT;
  bool respawnable = true;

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
