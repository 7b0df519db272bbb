#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// The dot-to-dot tracing board: tapped it zooms up to the middle of the screen; the player joins
// the dots of its shape in one stroke, in either direction from the first dot touched; a stroke
// that reaches every dot and comes back shows the shape's coloured picture, and the board zooms
// back with the next shape ready. The segment being drawn, every segment made and whether a
// segment follows the finger are shared by all boards of a world, and reset when their board goes.
class ConnectingBoard : public IObject {
 public:
  static constexpr float kZoomedScale = 2;
  static constexpr float kLineDepth = -42;
  static constexpr float kLineWidth = 0.15f;

  // Content fields (keys as named):
  bool ObjectScale = true;  // resting in the scene (true) or zoomed up (false)
  std::vector<engine::Ref<engine::SceneObject>> shapeTrace;  // the dot shapes; a shape's children, in order, are its dots
  engine::Color col = engine::Color::Clear();  // the lines' and the finished picture's colour; set by SetColor
  std::vector<engine::Ref<engine::SceneObject>> Pattern;  // the coloured pictures, one per shape
  engine::Ref<engine::SceneObject> BackBtn;  // shown while zoomed up
  engine::Ref<engine::SceneObject> empty;  // a dot out of reach, put in place of the direction not taken

  // Run-time state:
  engine::Vec3 startPos;  // local position at set-up
  float a = 0;  // progress of the running zoom
  engine::Vec3 OriginalPosition;  // where the zoom out heads for
  engine::Ref<engine::SceneObject> currentShape;  // the shape being traced
  std::vector<engine::Ref<engine::SceneObject>> PointsArray;  // its dots in order
  int count = 0;  // dots reached in the current stroke
  int randomshapeNumber = 0;  // index of the current shape and picture
  engine::Vec3 temp;  // zoom target: the screen centre's world point at depth -35
  engine::Ref<engine::SceneObject> NextPoint, PreviousPoint;  // the dots the stroke may reach next
  bool DirectionClockWise = true;  // the stroke runs forward (true) or backward through the dots

  // Shared by every board of the world.
  static bool Draw();
  static engine::LineRenderer* line();
  static std::vector<engine::Ref<engine::SceneObject>>& LineArray();

  void VisitFields(engine::FieldVisitor& v) override;
  // The board's set-up (the object's does not run): pictures and back button hidden, the first shape shown.
  void Init() override;
  // The shared segments and the stroke go with the board that drew them.
  void OnDestroy() override;
  void IUpdate() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Zooms up unless zoomed up already; always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The template's buttons send "BackBtnPressed" and "SetColor" (a colour name).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void BackBtnPressed();
  // An HTML colour ("#RRGGBB" or a colour name); anything else leaves the colour clear.
  void SetColor(std::string_view colourName);
  void GetTracingPoints(engine::SceneObject* shape);
  void createLine();
  void DestroyAllLines();
  engine::Routine ZoomINObject();
  engine::Routine ZoomOUTObject();

 private:
  void HidePictures();
  void ShowPicture(int index);
  int DotCount() const { return static_cast<int>(PointsArray.size()); }
  int IndexOfDot(const engine::SceneObject* dot) const;
  static bool Contains(engine::SceneObject* dot, engine::Vec2 point);
  engine::Vec2 PointerPoint();
  void ReachDot(engine::SceneObject* dot, bool forward);
  static engine::Vec3 AtLineDepth(engine::SceneObject* dot);
  engine::Vec2 lastPoint_;
};

}  // namespace Core::Entities
