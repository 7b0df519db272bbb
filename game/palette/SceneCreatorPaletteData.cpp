/*
 * Registers the palette asset under its type name and passes its twelve item lists to the field
 * visitor in a fixed order; a new category list has to be added here before the visitor can see
 * it.
 */
#include "game/palette/SceneCreatorPaletteData.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(SceneCreatorPaletteData, "SceneCreatorPaletteData");

void SceneCreatorPaletteData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, wallpapers);
  ENGINE_FIELD(v, floors);
  ENGINE_FIELD(v, tables);
  ENGINE_FIELD(v, chairs);
  ENGINE_FIELD(v, beds);
  ENGINE_FIELD(v, crockery);
  ENGINE_FIELD(v, eatables);
  ENGINE_FIELD(v, toys);
  ENGINE_FIELD(v, wallDecor);
  ENGINE_FIELD(v, floorDecor);
  ENGINE_FIELD(v, cloths);
  ENGINE_FIELD(v, cupboards);
}

}  // namespace Core::Systems::Palette
