#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

// Something drawn on a canvas; the base of Image, RawImage and Text. A graphic that is a raycast
// target is what pointer hit tests find: its RectTransform's rectangle.
class Graphic : public Component {
 public:
  // Content fields (keys as named):
  Color color = Color::White();  // tint; its alpha is multiplied by the canvas groups'
  Ref<Material> material;  // empty: the default UI material
  bool raycastTarget = true;  // pointer hit tests find it

  void VisitFields(FieldVisitor& v) override;

  // The colour drawn: color with the canvas groups' alpha applied.
  Color EffectiveColor() const;
  RectTransform* GetRectTransform() const;
  Canvas* RootCanvas() const;
  // Whether a screen point hits this graphic (its rectangle; the caller checks the rest).
  virtual bool HitsScreenPoint(Vec2 screen) const;
};

}  // namespace engine
