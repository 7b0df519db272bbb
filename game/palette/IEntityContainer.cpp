/*
 * Passes both strings to the visitor, each keyed by its member name.
 */
#include "game/palette/IEntityContainer.h"

#include "engine/core/FieldVisitor.h"

namespace Core::Systems::Palette {

void IEntityContainer::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, path);
  ENGINE_FIELD(v, guid);
}

}  // namespace Core::Systems::Palette
