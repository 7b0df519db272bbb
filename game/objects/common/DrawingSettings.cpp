/*
 * Makes a marker choose the pen of its paint board. A tap writes the colour, width and selection
 * into the board, then has every marker the board lists settle again, raised if its colour is the
 * board's penColor and at rest otherwise. That shared penColor alone decides which marker stands
 * out, so it has to be written before the markers are told to move.
 */
#include "game/objects/common/DrawingSettings.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/LerpFunction.h"
#include "game/objects/common/Drawable.h"

namespace Core::Entities {

void DrawingSettings::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, isCursorOverUI);
  ENGINE_FIELD(v, drawables);
  ENGINE_FIELD(v, marker_color);
  ENGINE_FIELD(v, tapSound);
  ENGINE_FIELD(v, defaultTapSound);
  ENGINE_FIELD(v, Transparency);
}

void DrawingSettings::Init() {
  id = Core::ID::DRAW_COLOR;
  // Has to be taken before any move: MoveToPlace measures from this rest position, so repeated
  // calls do not add up.
  startPos = LocalPosition();
  // A board set in the content wins; otherwise one is searched for under the marker's parent.
  if (!drawables)
    if (engine::SceneObject* parent = Owner().Parent()) drawables = parent->GetComponentInChildren<Drawable>(true);
  if (!drawables) GetWorld().GetLog().Warningf("{}: no paint board to colour", Owner().Name());
  if (Drawable* board = drawables.Get(); board && board->penColor == marker_color) MoveToPlace(true);
  tapSound = SoundKey(tapSound, defaultTapSound);
}

void DrawingSettings::MoveToPlace(bool raised) {
  const engine::Vec3 target = startPos + engine::Vec3{0, raised ? kRaise : 0, 0};
  // Fixed from the frame time at the moment of the call: 3 / 60 = 0.05 at 60 frames a second.
  const float step = 3 * static_cast<float>(GetWorld().DeltaTime());
  MoveTo(target, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, step, std::nullopt), true);
}

bool DrawingSettings::OnTap(engine::Vec2, int) { return SetMarkerColour(marker_color); }

bool DrawingSettings::SetMarkerColour(colors colour) {
  Drawable* board = drawables.Get();
  // The tap counts as handled even with no board to colour.
  if (!board) return true;
  const int value = static_cast<int>(colour);
  // A value outside the range leaves the pen's colour as it was, while the width and selection
  // below are still set.
  if (value >= 0 && value <= static_cast<int>(colors::violet)) board->Pen_Colour = PenColourOf(colour);
  board->Pen_Width = 3;
  board->penColor = marker_color;
  // The tapped marker is raised by this loop too, so it has to be in the board's list to move.
  for (const engine::Ref<DrawingSettings>& marker : board->drawingSetting)
    if (DrawingSettings* other = marker.Get()) other->Deselect();
  GetWorld().GetLog().Infof("{} is Selected", NameOf(colour));
  board->SetPenBrush();
  PlayOneShot(tapSound, 1);
  return true;
}

// Despite the name, this raises the marker when its colour is the selected one.
void DrawingSettings::Deselect() {
  Drawable* board = drawables.Get();
  MoveToPlace(board && board->penColor == marker_color);
}

void DrawingSettings::SetTransparency(float amount) {
  Transparency = amount;
  if (Drawable* board = drawables.Get()) board->Pen_Colour.a = amount;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::DrawingSettings, "DrawingSettings");
