#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"

namespace Core::Entities {
class IObject;
}

namespace Core::Systems::Palette {

class PaletteWrapper;
class SceneCreatorPalette;

// The decoration palette's scrolling row: its items loaded one after another, laid out side by
// side, scrolled with the finger and a fling; an upward drag of 2 units spawns a copy of the item
// under the press.
class CreatorContent : public engine::Component {
 public:
  static constexpr int EMPTY = -999;
  static constexpr float DRAG_THRESHOLD = 2.0f;

  // Content fields (keys as named):
  float restLine = 0;  // local height the items rest on, world units; default 0
  float zOrder = -1;   // local z of the items; default -1

  // Run-time state:
  engine::Ref<SceneCreatorPalette> palette;
  std::vector<std::shared_ptr<PaletteWrapper>> wrappers;
  int dragPointerId = EMPTY;
  std::shared_ptr<PaletteWrapper> dragWrapper;  // the item under the press, or none
  engine::Vec2 dragStart;
  float offset = 0;  // press x in the palette's space less the row's local x
  float lastTouchX = 0, currentTouchX = 0;
  float targetPosition = 0;  // the row's local x it eases toward
  float width = 0;
  float leftLimit = 0, rightLimit = 0, leftLimitSoft = 0, rightLimitSoft = 0;

  void VisitFields(engine::FieldVisitor& v) override;

  // Drops the old items and loads the new ones (none: an empty row), one after another on the
  // palette's hub, laying the row out at the end.
  void SetWrappers(std::optional<std::vector<std::shared_ptr<PaletteWrapper>>> list);
  // Lays the loaded items side by side, centred on the row.
  void UpdatePositions();
  // Eases the row toward its scroll target and every item toward its place.
  void IUpdate();
  // The item under the point, or none.
  Core::Entities::IObject* OnTap(engine::Vec2 point, int pointerId);
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId);
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId);
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId);

 private:
  engine::Routine LoadAll(std::vector<std::shared_ptr<PaletteWrapper>> list);
  std::shared_ptr<PaletteWrapper> WrapperAt(engine::Vec2 point) const;
  float XInPalette(engine::Vec2 point) const;
};

}  // namespace Core::Systems::Palette
