#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/palette/IEntityContainer.h"

namespace engine {
class Transform;
}
namespace Core::Entities {
class IObject;
}

namespace Core::Systems::Palette {

class SceneCreatorPalette;

// One item of the decoration palette's row: the item's own instance shown in the row, eased into
// its place, and the copies an upward drag spawns from it.
class PaletteWrapper {
 public:
  static constexpr float MAX_HEIGHT = 3;  // taller items are shown scaled down to this height

  engine::Ref<SceneCreatorPalette> palette;
  engine::Ref<Core::Entities::IObject> loadedObject;  // the instance shown in the row, or none
  IEntityContainer container;
  engine::Vec3 Position;  // the item's target local position in the row
  float restLine = 0;     // the row's local height items rest on
  float scale = 1;

  PaletteWrapper(SceneCreatorPalette* owner, IEntityContainer item, float rest);

  // The item's width plus 2 (0 while nothing is loaded).
  float Width() const;
  // Loads the item's template by GUID under the row, waiting until it has a height, scaled down
  // to 3 high when taller, 5 below its rest place. A GUID no template has leaves the wrapper empty.
  static engine::Routine LoadAsync(std::shared_ptr<PaletteWrapper> wrapper, engine::Transform* row);
  // Eases the item 5 % toward its place every frame.
  void IUpdate();
  void Unload();
  bool IsOverlapPoint(engine::Vec2 point) const;
  // A copy of the item under the parent at the world position, bound to the hub above it; all but
  // coverings ease to scale 1. The row keeps its own item.
  Core::Entities::IObject* GetNewInstance(engine::Transform* parent, engine::Vec3 position) const;

 private:
  float RestY() const;

  float width_ = 0;
};

}  // namespace Core::Systems::Palette
