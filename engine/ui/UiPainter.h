#pragma once

namespace engine {

class Text;
class Texture;
class UiSystem;

// Draws the screen canvases (overlay and camera modes) over the screen picture, bottom to top:
// images (sprite or plain colour, with their fill), raw images and text labels, tinted and faded by
// their canvas groups, clipped by rect masks. A label's children draw over it and it over its parent
// (a caption over its button). World canvases draw first, at the screen bounds of their corners
// through the main camera, and the screen's canvases over them.
void PaintScreenCanvases(const UiSystem& ui, Texture& screen);
// Draws one label over the screen picture as PaintScreenCanvases does.
void PaintText(const Text& text, Texture& screen);

}  // namespace engine
