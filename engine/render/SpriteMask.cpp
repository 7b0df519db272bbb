#include "engine/render/SpriteMask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpriteMask, "SpriteMask");

void SpriteMask::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("alphaCutoff", alphaCutoff);
}

}  // namespace engine
