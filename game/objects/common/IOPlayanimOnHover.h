#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Core::Entities {

// An object (id PLAYANIMATION) that plays its "anim1" while something is held over it and "anim0"
// again, silenced, once it leaves; the object held over it calls these.
class IOPlayanimOnHover : public IObject {
 public:
  // Content fields (keys as named):
  std::string Dharsound;  // sound key loaded into the scene's sound cache; ""

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // its own animator; none
  engine::Ref<engine::AudioSource> audioSource;  // its own source, not looping; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void PlayAnimation();
  void StopAnimation();
  void StopSound();
};

}  // namespace Core::Entities
