#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Core::Entities {

class IOPlayanimOnHover;

// A prop that, carried over an object that plays on hover (PLAYANIMATION), sets it playing and plays
// its own "anim1" with its looping sound; carried away (or let go) both go back to "anim0", silent.
class IOHoverToAnimate : public IOSimple {
 public:
  // Content fields (keys as named):
  std::string loopSound;  // sound key looped on its own audio source while over the target; "": silent

  // Run-time state:
  engine::Ref<engine::Animator> animator;        // its own animator; none
  engine::Ref<engine::AudioSource> audioSource;  // its own source, set to loop; none

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, with the hover targets among its partners and the loop clip on its source.
  void Init() override;
  // Over a hover target: the target plays, this prop plays "anim1" and its loop. True for it; anything
  // else as a prop.
  bool OnHoverEnter(IEntity* entity) override;
  // Leaving a hover target stops it and this prop's loop and plays "anim0" on both.
  void OnHoverExit(IEntity* entity) override;
};

}  // namespace Core::Entities
