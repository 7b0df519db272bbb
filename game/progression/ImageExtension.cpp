/*
 * Activates an image's object from a routine started on the caller's component.
 */
#include "game/progression/ImageExtension.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void ImageExtension::FadeIn(engine::Image* image, engine::Component& runner, float, int) {
  runner.StartRoutine(Show(engine::Ref<engine::Image>(image)));
}

engine::Routine ImageExtension::Show(engine::Ref<engine::Image> image) {
  // A null image is skipped here, and the one-frame wait still follows.
  if (engine::Image* i = image.Get()) i->Owner().SetActive(true);
  co_await engine::WaitNextFrame();
}
