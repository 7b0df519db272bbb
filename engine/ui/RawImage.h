#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A texture drawn in a UI rectangle; uvRect picks the part of the texture shown (0..1 units).
class RawImage : public Graphic {
 public:
  // Content fields (keys as named):
  Ref<Texture> texture;  // the picture shown
  engine::Rect uvRect{0, 0, 1, 1};  // the part of the texture shown: x, y, width, height in 0..1

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
