/*
 * Maps points between the window and the game's screen, and gives pointers their slots. Fit
 * computes the picture's rectangle once, and the conversions work from that result, so a
 * Presentation holds only for the sizes it was made with.
 */
#include "engine/window/Presentation.h"

#include <algorithm>

namespace engine {

Presentation Presentation::Fit(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
  Presentation p;
  p.screenWidth = std::max(1, screenWidth);
  p.screenHeight = std::max(1, screenHeight);
  const float ww = static_cast<float>(std::max(1, windowWidth));
  const float wh = static_cast<float>(std::max(1, windowHeight));
  // The tighter side decides: 1080 x 1920 in a 1000 x 960 window gives 0.5, so a 540 x 960 picture
  // with x at 230.
  const float scale = std::min(ww / static_cast<float>(p.screenWidth), wh / static_cast<float>(p.screenHeight));
  p.width = static_cast<float>(p.screenWidth) * scale;
  p.height = static_cast<float>(p.screenHeight) * scale;
  p.x = (ww - p.width) / 2;
  p.y = (wh - p.height) / 2;
  return p;
}

std::optional<Vec2> Presentation::ToScreen(float windowX, float windowY) const {
  // The right and bottom edges are outside, so neighbouring pixels are not counted twice.
  if (windowX < x || windowY < y || windowX >= x + width || windowY >= y + height) return std::nullopt;
  return ToScreenClamped(windowX, windowY);
}

Vec2 Presentation::ToScreenClamped(float windowX, float windowY) const {
  const float u = std::clamp((windowX - x) / width, 0.0f, 1.0f);
  const float v = std::clamp((windowY - y) / height, 0.0f, 1.0f);
  // 1 - v turns the axis round: the window's top edge becomes screenHeight.
  return {u * static_cast<float>(screenWidth), (1 - v) * static_cast<float>(screenHeight)};
}

Vec2 Presentation::ToWindow(Vec2 screen) const {
  return {x + screen.x / static_cast<float>(screenWidth) * width,
          y + (1 - screen.y / static_cast<float>(screenHeight)) * height};
}

std::optional<int> PointerSlots::Take(int64_t finger) {
  // A repeated press must not give one finger two slots, as Free would release just the first.
  if (Find(finger)) return std::nullopt;
  for (int slot = 0; slot < kSlots; ++slot)
    if (!held_[slot]) {
      held_[slot] = finger;
      return slot;
    }
  return std::nullopt;
}

std::optional<int> PointerSlots::Find(int64_t finger) const {
  // An empty slot compares unequal to every finger, so no separate check is needed.
  for (int slot = 0; slot < kSlots; ++slot)
    if (held_[slot] == finger) return slot;
  return std::nullopt;
}

std::optional<int> PointerSlots::Free(int64_t finger) {
  std::optional<int> slot = Find(finger);
  if (slot) held_[*slot].reset();
  return slot;
}

}  // namespace engine
