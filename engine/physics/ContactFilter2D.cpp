#include "engine/physics/ContactFilter2D.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void ContactFilter2D::VisitFields(FieldVisitor& v) {
  v.Field("useLayerMask", useLayerMask);
  // Content writes the mask as a signed whole number; all 32 bits are kept.
  int mask = static_cast<int>(layerMask);
  v.Field("layerMask", mask);
  layerMask = static_cast<uint32_t>(mask);
  v.Field("useTriggers", useTriggers);
  v.Field("useDepth", useDepth);
  v.Field("minDepth", minDepth);
  v.Field("maxDepth", maxDepth);
}

}  // namespace engine
