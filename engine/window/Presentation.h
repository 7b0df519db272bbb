#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/math/Vec2.h"

namespace engine {

// Where the game's screen picture is shown in a window: the largest rectangle of the picture's
// shape that fits the window, centred, with bars on the two other sides. Window pixels have their
// origin at the top left, y down; the game's screen pixels have theirs at the bottom left, y up.
struct Presentation {
  int screenWidth = 1, screenHeight = 1;  // the game's screen picture, pixels
  float x = 0, y = 0, width = 1, height = 1;  // the picture's rectangle in the window

  static Presentation Fit(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

  // The game's screen point under a window point; nothing when the point is on the bars.
  std::optional<Vec2> ToScreen(float windowX, float windowY) const;
  // The same, with points off the picture moved onto its nearest edge (a drag that left it).
  Vec2 ToScreenClamped(float windowX, float windowY) const;
  // The window point showing a game screen point.
  Vec2 ToWindow(Vec2 screen) const;
};

// Gives each finger that is down (and the mouse button while pressed) one of the game's ten pointer
// slots, the lowest free one, and keeps it until that finger is lifted.
class PointerSlots {
 public:
  static constexpr int64_t kMouse = INT64_MIN;  // the key the mouse button uses
  static constexpr int kSlots = 10;

  // The slot for a finger going down; nothing when all ten are taken (or the finger has one already).
  std::optional<int> Take(int64_t finger);
  // The slot a finger holds, if any.
  std::optional<int> Find(int64_t finger) const;
  // Frees the finger's slot and gives it, if it held one.
  std::optional<int> Free(int64_t finger);

 private:
  std::array<std::optional<int64_t>, kSlots> held_;
};

}  // namespace engine
