#include "game/palette/SceneCreatorPaletteData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(SceneCreatorPaletteData, "SceneCreatorPaletteData");

void SceneCreatorPaletteData::VisitFields(engine::FieldVisitor& v) {
  v.Field("wallpapers", wallpapers);
  v.Field("floors", floors);
  v.Field("tables", tables);
  v.Field("chairs", chairs);
  v.Field("beds", beds);
  v.Field("crockery", crockery);
  v.Field("eatables", eatables);
  v.Field("toys", toys);
  v.Field("wallDecor", wallDecor);
  v.Field("floorDecor", floorDecor);
  v.Field("cloths", cloths);
  v.Field("cupboards", cupboards);
}

}  // namespace Core::Systems::Palette
