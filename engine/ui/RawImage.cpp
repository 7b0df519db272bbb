#include "engine/ui/RawImage.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

ENGINE_REGISTER_TYPE(RawImage, "RawImage");

namespace {
// The rectangle's fields as a nested record {"x", "y", "width", "height"}.
struct RectFields {
  engine::Rect& r;
  void VisitFields(FieldVisitor& v) {
    v.Field("x", r.x);
    v.Field("y", r.y);
    v.Field("width", r.width);
    v.Field("height", r.height);
  }
};
}  // namespace

void RawImage::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  ENGINE_FIELD(v, texture);
  RectFields uv{uvRect};
  v.Field("uvRect", uv);
}

}  // namespace engine
