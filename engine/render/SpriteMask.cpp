/*
 * Registers the mask component by name and visits its shape and alpha cutoff; no masking is done
 * in these methods.
 */
#include "engine/render/SpriteMask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpriteMask, "SpriteMask");

void SpriteMask::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, sprite);
  ENGINE_FIELD(v, alphaCutoff);
}

}  // namespace engine
