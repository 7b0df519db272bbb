#include "game/palette/creators/TransitionManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"

namespace Character::Creator {

ENGINE_REGISTER_TYPE(TransitionManager, "TransitionManager");

void TransitionManager::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, interactiveSystem);
  ENGINE_FIELD(v, fadingSpeed);
  ENGINE_FIELD(v, image);
  ENGINE_FIELD(v, transitionSound);
  ENGINE_FIELD(v, transparent);
}

engine::Routine TransitionManager::FadeOut() { return Fade(true); }

engine::Routine TransitionManager::FadeIn() { return Fade(false); }

engine::Routine TransitionManager::Fade(bool out) {
  if (out)
    if (Core::Systems::InteractiveSystem* hub = interactiveSystem.Get())
      if (Core::Systems::SoundManager* audio = hub->Audio.Get()) audio->PlayOneShot(transitionSound.Get(), 1);
  // The value is counted in whole steps, so that twenty steps of 0.05 end on exactly 1.
  int steps = 0;
  float t = 0;
  while (t < 1) {
    ++steps;
    // A speed of 0 or less from the content would never end: the fade then jumps to its end.
    t = fadingSpeed > 0 ? std::clamp(static_cast<float>(steps) * fadingSpeed, 0.0f, 1.0f) : 1.0f;
    Show(t, out);
    co_await engine::WaitNextFrame();
  }
}

void TransitionManager::Show(float t, bool out) {
  if (Core::Systems::InteractiveSystem* hub = interactiveSystem.Get())
    if (engine::Camera* camera = hub->Camera.Get())
      camera->SetOrthographicSize(out ? kWideSize - kZoomRange * t : (kWideSize - kZoomRange) + kZoomRange * t);
  if (engine::Image* overlay = image.Get()) overlay->color = overlay->color.WithAlpha(out ? t : 1 - t);
}

}  // namespace Character::Creator
