/*
 * Turns pointer events into paint on a private copy of the board's texture. A press or drag goes
 * through Drawing, which tests the drawing area, hands the world point to current_brush and keeps
 * a sound going; the pen brush converts the point to a pixel, writes dabs into the texture's data
 * and then applies them. The last painted pixel is kept between events, so that drags join up into
 * a stroke, and it is cleared when the finger lifts or leaves the area. Init has to run first,
 * since it makes the texture, the blank picture and the brush.
 */
#include "game/objects/common/Drawable.h"

#include <cmath>

#include "engine/core/EngineSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/SoundManager.h"
#include "game/objects/common/DrawingSettings.h"

namespace Core::Entities {

namespace {

// The board set up last, kept per world so that neither a later world nor a later scene sees it.
class DrawableStatics : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  // A later board's Init overwrites this, so a board that goes clears it only if it still holds
  // that board.
  engine::Ref<Drawable> drawable;
};

}  // namespace

Drawable* Drawable::drawable() {
  engine::World* world = engine::World::Current();
  DrawableStatics* statics = world ? world->FindSystem<DrawableStatics>() : nullptr;
  return statics ? statics->drawable.Get() : nullptr;
}

void Drawable::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, Pen_Colour);
  ENGINE_FIELD(v, penColor);
  ENGINE_FIELD(v, Pen_Width);
  ENGINE_FIELD(v, drawingSound);
  ENGINE_FIELD(v, defaultDrawingSound);
  ENGINE_FIELD(v, dusterSound);
  ENGINE_FIELD(v, defaultDusterSound);
  ENGINE_FIELD(v, mainCollid);
  ENGINE_FIELD(v, drawingSetting);
  ENGINE_FIELD(v, Drawing_Layers);
  ENGINE_FIELD(v, Reset_Canvas_On_Play);
  ENGINE_FIELD(v, Reset_Colour);
}

// Painting needs drawable_texture, which is set only once both the copy and its sprite exist. On
// either early return it stays empty, and the painting methods take that as nothing to do.
void Drawable::Init() {
  engine::World& world = GetWorld();
  world.System<DrawableStatics>().drawable = this;
  SetPenBrush();
  engine::SpriteRenderer* renderer = Owner().GetComponent<engine::SpriteRenderer>();
  engine::Sprite* look = renderer ? renderer->GetSprite() : nullptr;
  engine::Texture2D* source = look ? look->GetTexture() : nullptr;
  if (!mainCollid) mainCollid = MainCollider();
  if (!source) {
    world.GetLog().Warningf("{}: no sprite to paint into; the board stays blank", Owner().Name());
    return;
  }
  // The board paints into a copy of its own: the content's texture may be shared by other boards.
  engine::Texture2D* picture = engine::Texture2D::Create(world, source->Width(), source->Height());
  picture->MutableData() = source->Data();
  // The same rectangle, pivot and pixels per unit keep the board's size and place on screen
  // unchanged when the copy replaces the original sprite.
  engine::Sprite* sprite =
      engine::Sprite::Create(world, picture, look->TextureRect(), look->Pivot(), look->PixelsPerUnit());
  if (!sprite) {
    // The copy is not yet in drawable_texture, so FreePicture would not find it; it has to be
    // destroyed here.
    world.System<engine::RenderSystem>().DestroyAsset(picture);
    return;
  }
  drawable_texture = picture;
  drawable_sprite = sprite;
  renderer->SetSprite(sprite);
  const engine::Rect rect = sprite->TextureRect();
  // Sized by the sprite's rectangle, while ResetCanvas hands it to the whole texture, so the two
  // agree when the sprite covers its full texture. A 4 x 3 rectangle gives 12 entries.
  clean_colours_array.assign(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height),
                             engine::Color32::From(Reset_Colour));
  // Has to come after drawable_texture and clean_colours_array are set, as ResetCanvas reads both.
  if (Reset_Canvas_On_Play) ResetCanvas();
  drawingSound = SoundKey(drawingSound, defaultDrawingSound);
  dusterSound = SoundKey(dusterSound, defaultDusterSound);
}

void Drawable::OnDestroy() {
  if (auto* statics = GetWorld().FindSystem<DrawableStatics>(); statics && statics->drawable.Get() == this)
    statics->drawable.Reset();
  FreePicture();
  IOSimple::OnDestroy();
}

// The render system is looked up, not created, because the world may be closing down; without it
// nothing is destroyed. Clearing both references makes a second call harmless.
void Drawable::FreePicture() {
  engine::RenderSystem* render = GetWorld().FindSystem<engine::RenderSystem>();
  if (!render) return;
  if (engine::Sprite* sprite = drawable_sprite.Get()) render->DestroyAsset(sprite);
  if (engine::Texture2D* texture = drawable_texture.Get()) render->DestroyAsset(texture);
  drawable_sprite.Reset();
  drawable_texture.Reset();
}

// --- Pointer ----------------------------------------------------------------------------------------

IObject* Drawable::OnPointerDown(engine::Vec2 point, int pointerId) {
  // Tested before the base class handles the press, so a second finger landing while another one
  // drags does not paint into that stroke.
  if (draggingPointerId == EMPTY) Drawing(point);
  return IOSimple::OnPointerDown(point, pointerId);
}

IObject* Drawable::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (pointerId == draggingPointerId) Drawing(point);
  return IOSimple::OnPointerDrag(point, pointerId);
}

IObject* Drawable::OnPointerUp(engine::Vec2 point, int pointerId) {
  // With the last pixel cleared, the next press starts with a single dab instead of a line from
  // where the finger lifted.
  previous_drag_position = {0, 0};
  return IOSimple::OnPointerUp(point, pointerId);
}

// The area counts as its bounding box, whatever the collider's shape, and a point exactly on the
// edge is outside. Leaving the box ends the stroke, so a finger that comes back in elsewhere draws
// no line across the gap.
void Drawable::Drawing(engine::Vec2 world) {
  engine::Collider2D* area = mainCollid.Get();
  Core::Systems::SoundManager* sounds = SoundPlayer();
  const bool inside = area && [&] {
    const engine::Bounds2D b = area->Bounds();
    return world.x > b.min.x && world.x < b.max.x && world.y > b.min.y && world.y < b.max.y;
  }();
  if (!inside) {
    if (sounds) sounds->Stop();
    previous_drag_position = {0, 0};
    return;
  }
  GetWorld().GetLog().Info("painting##############");
  if (current_brush) current_brush(world);
  // Drag events come far more often than a clip ends; starting one only in silence keeps the clips
  // from piling up.
  if (sounds && !sounds->IsPlaying()) {
    if (SameColour(Pen_Colour, Reset_Colour)) PlayDusterSound();
    else PlayDrawingSound();
  }
}

void Drawable::PlayDrawingSound() {
  PlayOneShot(drawingSound, 1);
}

void Drawable::PlayDusterSound() {
  PlayOneShot(dusterSound, 1);
}

// --- Painting ---------------------------------------------------------------------------------------

bool Drawable::SameColour(engine::Color a, engine::Color b) {
  // Alpha counts too, so a pen with the blank's red, green and blue but another alpha paints
  // instead of erasing. One 8-bit step in a channel, 1/255, squares to about 0.000015, far above
  // the limit, so only rounding noise is forgiven.
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void Drawable::SetPenBrush() {
  current_brush = [this](engine::Vec2 world) { PenBrush(world); };
}

void Drawable::BrushTemplate(engine::Vec2 world) { PenBrush(world); }

// Pixel coordinates are whole numbers, so the 1e-5 test matches only (0, 0), the mark for no
// stroke. The previous pixel is replaced last, because ColourBetween still needs the old one, and
// the texture is applied once per event, not once per dab.
void Drawable::PenBrush(engine::Vec2 world) {
  if (!drawable_texture) return;
  const engine::Vec2 pixel = WorldToPixelCoordinates(world);
  const bool newStroke =
      std::abs(previous_drag_position.x) < 1e-5f && std::abs(previous_drag_position.y) < 1e-5f;
  if (newStroke) MarkPixelsToColour(pixel, Pen_Width, Pen_Colour);
  else ColourBetween(previous_drag_position, pixel, Pen_Width, Pen_Colour);
  ApplyMarkedPixelChanges();
  previous_drag_position = pixel;
}

// Local zero maps to the middle of the sprite's rectangle. With a rectangle 200 pixels wide and a
// sprite 2 units wide there are 100 pixels per unit, so local x 0.5 gives 100 + 50 = 150.
engine::Vec2 Drawable::WorldToPixelCoordinates(engine::Vec2 world) {
  engine::Sprite* sprite = drawable_sprite.Get();
  if (!sprite) return {0, 0};
  const engine::Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().Position().z});
  const engine::Rect rect = sprite->TextureRect();
  // The local point has the board's scale taken out already, so the sprite's own pixels per unit
  // hold at any scale.
  const float pixelsPerUnit = rect.width / sprite->Size().x;
  // Rounded half to even, the default rounding mode.
  return {std::nearbyint(rect.width / 2 + local.x * pixelsPerUnit), std::nearbyint(rect.height / 2 + local.y * pixelsPerUnit)};
}

// With thickness 3 the pen covers 3 pixels either side of the centre, 7 x 7. The eraser is off
// centre: 7 left and 5 right at any thickness, and for thickness 3 it reaches 18 down and 13 up,
// 13 x 32 in all.
void Drawable::MarkPixelsToColour(engine::Vec2 centre, int thickness, engine::Color colour) {
  engine::Texture2D* texture = drawable_texture.Get();
  if (!texture) return;
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  int x0 = cx - thickness, x1 = cx + thickness, y0 = cy - thickness, y1 = cy + thickness;
  if (SameColour(colour, Reset_Colour)) {
    x0 = cx - 7;
    x1 = cx + 5;
    y0 = cy - (thickness + 15);
    y1 = cy + (thickness + 10);
  }
  const int width = texture->Width();
  const engine::Color32 paint = engine::Color32::From(colour);
  std::vector<engine::Color32>& pixels = texture->MutableData();
  for (int x = x0; x <= x1; ++x) {
    // Rows lie end to end in the data, so a column past the edge would land in the next row: at
    // width 100, x 100 in row 2 is index 300, the first pixel of row 3.
    if (x < 0 || x >= width) continue;
    for (int y = y0; y <= y1; ++y) MarkPixel(pixels, width, x, y, paint);
  }
}

void Drawable::MarkPixel(std::vector<engine::Color32>& pixels, int width, int x, int y, engine::Color32 colour) {
  // A row outside the picture falls off through the index; a column outside was skipped before.
  const long index = static_cast<long>(y) * width + x;
  if (index >= 0 && index < static_cast<long>(pixels.size())) pixels[static_cast<size_t>(index)] = colour;
}

// Takes x as lying within the picture's width, and the change still needs ApplyMarkedPixelChanges
// afterwards.
void Drawable::MarkPixelToChange(int x, int y, engine::Color colour) {
  if (engine::Texture2D* texture = drawable_texture.Get())
    MarkPixel(texture->MutableData(), texture->Width(), x, y, engine::Color32::From(colour));
}

void Drawable::ColourBetween(engine::Vec2 start, engine::Vec2 end, int width, engine::Color colour) {
  const engine::Vec2 span = end - start;
  const float distance = std::sqrt(span.x * span.x + span.y * span.y);
  // A finger that has not moved a whole pixel gives distance 0, which would be divided by below;
  // one dab is enough.
  if (distance <= 0) {
    MarkPixelsToColour(start, width, colour);
    return;
  }
  // From (0, 0) to (3, 2) the distance is about 3.61, so dabs 0 to 3 fall at 0, 0.28, 0.55 and
  // 0.83 of the way. The last may stop less than a pixel short of the end; the next segment starts
  // from the end itself.
  const int dabs = static_cast<int>(std::floor(distance));
  for (int i = 0; i <= dabs; ++i) {
    const float s = static_cast<float>(i) / distance;
    MarkPixelsToColour(start + span * s, width, colour);
  }
}

void Drawable::ApplyMarkedPixelChanges() {
  if (engine::Texture2D* texture = drawable_texture.Get()) texture->Apply();
}

// Unlike MarkPixelsToColour, the blank colour gets no eraser shape here, and the texture is
// applied at once.
void Drawable::ColourPixels(engine::Vec2 centre, int thickness, engine::Color colour) {
  engine::Texture2D* texture = drawable_texture.Get();
  if (!texture) return;
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  for (int x = cx - thickness; x <= cx + thickness; ++x)
    for (int y = cy - thickness; y <= cy + thickness; ++y) texture->SetPixel(x, y, colour);
  texture->Apply();
}

void Drawable::ResetCanvas() {
  engine::Texture2D* texture = drawable_texture.Get();
  if (!texture) return;
  if (!texture->SetPixels32(clean_colours_array))
    GetWorld().GetLog().Warningf("{}: its picture and its blank differ in size; not cleared", Owner().Name());
  texture->Apply();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::Drawable, "Drawable");
