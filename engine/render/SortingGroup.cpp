/*
 * Visits a group's sorting fields and turns its layer name into an index, with the same fallback
 * to 0 as Renderer, so unknown layers resolve alike for both.
 */
#include "engine/render/SortingGroup.h"

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(SortingGroup, "SortingGroup");

void SortingGroup::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, sortingLayerName);
  ENGINE_FIELD(v, sortingOrder);
}

int SortingGroup::SortingLayerIndex() const {
  const int index = GetWorld().GetContent().Build().SortingLayerIndex(sortingLayerName);
  return index < 0 ? 0 : index;
}

}  // namespace engine
