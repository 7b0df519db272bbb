#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Core::Entities {

// A salon spray or cream (id SALON_OBJECTS_HOVER 5035): held over a character, its mouth or a
// four-legged animal it tilts, sprays and sparkles; taken away it stops at once.
class IOFaceProducts : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> animator;         // none: no animation
  engine::Ref<engine::ParticleSystem> particles;  // none: no sparkle
  float fromRotate = 0, toRotate = 0;             // degrees about the view axis: at rest, spraying
  std::string spraySound;                         // the spray's sound key; without a clip: silent
  bool isLoop = false;                            // the spray sound loops
  // Run-time state:
  engine::Quat fromRotation, toRotation;
  engine::Ref<engine::AudioClip> sprayClip;
  engine::Ref<engine::AudioSource> audioS;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHoverEnter(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;
  // The own audio source with the spray's clip, stopped.
  void AddSound();
};

}  // namespace Core::Entities
