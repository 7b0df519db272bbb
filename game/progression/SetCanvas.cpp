/*
 * Sets the rectangle's size once, at creation, from the device's screen size; a later change of
 * that size is not followed.
 */
#include "game/progression/SetCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void SetCanvas::OnCreate() {
  auto* rect = Owner().GetComponent<engine::RectTransform>();
  auto* canvas = Owner().GetComponentInParent<engine::Canvas>(true);
  const engine::DeviceProfile& device = GetWorld().Device();
  // The height is a divisor below, so zero or less leaves the rectangle untouched.
  if (!rect || !canvas || device.screenHeight <= 0) {
    GetWorld().GetLog().Warning("SetCanvas needs a rectangle under a canvas and a screen height");
    return;
  }
  const engine::Vec2 reference = canvas->referenceResolution;
  GetWorld().GetLog().Infof("Screen {} x {}, reference resolution {} x {}", device.screenWidth, device.screenHeight,
                            reference.x, reference.y);
  // Only the reference height counts; the width follows from the screen. With a reference height
  // of 1080 and a screen of 2000 x 1000 the size becomes 2160 x 1080.
  rect->sizeDelta = {reference.y * static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight),
                     reference.y};
}

ENGINE_REGISTER_TYPE(SetCanvas, "SetCanvas");
