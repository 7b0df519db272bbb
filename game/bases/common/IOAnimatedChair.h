#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOChair.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// A seat with a moving part (a rocking or vibrating chair): a character it keeps rides under the
// moving part, the seat plays "anim1" and its vibration sound while the character sits and "anim0"
// once it leaves. It keeps only characters (100, 107), and only when it has a moving part and is
// not character-only; anything else is refused before it is seated.
class IOAnimatedChair : public IOChair {
 public:
  // Content fields (keys as named):
  bool ifinteractes = false;                      // kept for old templates, not read; false
  engine::Ref<engine::Animator> anim;             // plays "anim1" / "anim0"; the seat's own when empty
  engine::Ref<engine::AudioSource> VibrationSound;  // clip, loop flag and volume of the vibration; may be absent
  engine::Ref<engine::SceneObject> parent_Transform;  // the moving part that carries the character; none: keeps nothing

  // Run-time state:
  engine::Ref<engine::AudioClip> _vibrationClip;  // the looping clip found in the sound player
  engine::Ref<engine::AudioSource> audioS;        // source added to the seat for a looping vibration
  bool charpresent = false;                       // a character sits

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(IObject* interactee) override;
  // The seat's release, then "anim0" and the vibration stopped.
  void OnChildRemoved(IEntity* removed) override;
  // A looping vibration restarts on the seat's source; else the clip plays once by name.
  void VibratingSound();

 private:
  bool Keeps(const IObject& interactee) const;
  bool moving_ = false;  // the seat is moving its own child under the moving part
};

}  // namespace Core::Entities
