#include "engine/physics/ContactFilter2D.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void ContactFilter2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, useLayerMask);
  // Content writes the mask as a signed whole number; all 32 bits are kept.
  int mask = static_cast<int>(layerMask);
  v.Field("layerMask", mask);
  layerMask = static_cast<uint32_t>(mask);
  ENGINE_FIELD(v, useTriggers);
  ENGINE_FIELD(v, useDepth);
  ENGINE_FIELD(v, minDepth);
  ENGINE_FIELD(v, maxDepth);
}

}  // namespace engine
