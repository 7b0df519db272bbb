#include "game/palette/IEntityContainer.h"

#include "engine/core/FieldVisitor.h"

namespace Core::Systems::Palette {

void IEntityContainer::VisitFields(engine::FieldVisitor& v) {
  v.Field("path", path);
  v.Field("guid", guid);
}

}  // namespace Core::Systems::Palette
