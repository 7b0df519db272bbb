#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/common/colors.h"

namespace engine {
class Collider2D;
class Sprite;
}  // namespace engine

namespace Core::Entities {

class DrawingSettings;

// The paint board: the finger paints straight into the board's picture with the current brush
// (the pen: square dabs, one per pixel along a stroke); a pen of the board's blank colour erases.
// The picture lives only in the board's own copy of its texture: it is not saved, and it is
// cleared at set-up when Reset_Canvas_On_Play. The board set up last is `drawable()` until it goes.
class Drawable : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Color Pen_Colour{1, 0, 0, 1};  // the pen's colour; red
  colors penColor = colors::RED;  // the selected marker's colour
  int Pen_Width = 3;  // the pen's half-width in pixels: a dab is 2 x 3 + 1 pixels wide
  std::string drawingSound;  // played while painting; "" or unknown: defaultDrawingSound
  std::string defaultDrawingSound = "chalk writing sound_1Sec";
  std::string dusterSound;  // played while erasing; "" or unknown: defaultDusterSound
  std::string defaultDusterSound = "duster sound01sec";
  engine::Ref<engine::Collider2D> mainCollid;  // the drawing area; none: the board's main collider
  std::vector<engine::Ref<DrawingSettings>> drawingSetting;  // the board's markers; none
  int Drawing_Layers = -1;  // layer mask; read by no code
  bool Reset_Canvas_On_Play = true;  // clear the picture at set-up
  engine::Color Reset_Colour = engine::Color::White();  // the blank colour; a pen of it erases

  // Run-time state:
  std::function<void(engine::Vec2)> current_brush;  // what a touch inside the board does (world point)
  engine::Ref<engine::Sprite> drawable_sprite;  // the board's own sprite over drawable_texture
  engine::Ref<engine::Texture2D> drawable_texture;  // the picture painted into
  engine::Vec2 previous_drag_position;  // the stroke's last painted pixel; (0, 0): none
  std::vector<engine::Color32> clean_colours_array;  // width x height of Reset_Colour

  // The board that was set up last and has not gone; none.
  static Drawable* drawable();

  void VisitFields(engine::FieldVisitor& v) override;
  // The board's set-up (the prop's does not run): its own copy of the sprite's texture, the pen,
  // the blank picture and the sounds.
  void Init() override;
  // Frees the board's texture; it is no longer drawable().
  void OnDestroy() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;

  // Inside the drawing area the brush paints at the point and a sound plays unless one plays
  // already; outside, every sound stops and the stroke ends.
  void Drawing(engine::Vec2 world);
  void PenBrush(engine::Vec2 world);
  // The model for further brushes; paints as the pen does.
  void BrushTemplate(engine::Vec2 world);
  void SetPenBrush();
  // A square of half-width t, or with the blank colour the eraser's rectangle (13 x (2t + 26)).
  void MarkPixelsToColour(engine::Vec2 centre, int thickness, engine::Color colour);
  // One dab per pixel of distance from start to end.
  void ColourBetween(engine::Vec2 start, engine::Vec2 end, int width, engine::Color colour);
  void MarkPixelToChange(int x, int y, engine::Color colour);
  void ApplyMarkedPixelChanges();
  // A square painted straight into the picture.
  void ColourPixels(engine::Vec2 centre, int thickness, engine::Color colour);
  void ResetCanvas();
  // The board pixel under a world point, rounded half to even.
  engine::Vec2 WorldToPixelCoordinates(engine::Vec2 world);
  void PlayDrawingSound();
  void PlayDusterSound();

  // Colours count as equal when their squared channel differences sum below 1e-10.
  static bool SameColour(engine::Color a, engine::Color b);

 private:
  void FreePicture();
  static void MarkPixel(std::vector<engine::Color32>& pixels, int width, int x, int y, engine::Color32 colour);
};

}  // namespace Core::Entities
