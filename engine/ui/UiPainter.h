#pragma once

namespace engine {

class Texture;
class UiSystem;

// Draws the screen canvases (overlay and camera modes) over the screen picture, bottom to top:
// images (sprite or plain colour, with their fill) and raw images, tinted and faded by their canvas
// groups, clipped by rect masks. Text has no glyphs headless and is not drawn; World canvases are not
// drawn either.
void PaintScreenCanvases(const UiSystem& ui, Texture& screen);

}  // namespace engine
