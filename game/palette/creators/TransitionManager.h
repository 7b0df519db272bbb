#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class AudioClip;
class Image;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace Character::Creator {

// The creator machine's fade: a full-screen overlay that turns opaque while the camera zooms into
// the chamber, and clear again while it zooms back out. The caller waits for each fade to end.
class TransitionManager : public engine::Component {
 public:
  static constexpr float kWideSize = 7.68f;    // orthographic size of the clear, zoomed-out view
  static constexpr float kZoomRange = 4.68f;   // a fade-out ends at size 3

  // Content fields (keys as named):
  engine::Ref<Core::Systems::InteractiveSystem> interactiveSystem;  // its camera zooms, its sound player plays; default none
  float fadingSpeed = 0.05f;                    // step of the fade value per frame, 0..1; default 0.05
  engine::Ref<engine::Image> image;             // the full-screen overlay; default none
  engine::Ref<engine::AudioClip> transitionSound;  // played once as a fade-out starts; default none
  engine::Color transparent = engine::Color::Clear();  // kept from the content, not used; default all zero

  void VisitFields(engine::FieldVisitor& v) override;

  // Overlay alpha 0 to 1 and camera size 7.68 down to 3, one step a frame, after the sound.
  engine::Routine FadeOut();
  // Overlay alpha 1 to 0 and camera size 3 up to 7.68, one step a frame.
  engine::Routine FadeIn();

 private:
  // Steps the fade value from 0 to 1 by fadingSpeed a frame, showing each step.
  engine::Routine Fade(bool out);
  void Show(float t, bool out);
};

}  // namespace Character::Creator
