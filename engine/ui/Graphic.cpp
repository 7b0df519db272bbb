/*
 * Colour, canvas lookup and hit test shared by everything drawn on a canvas. They are worked out
 * on each call from the owner's components and ancestors, so nothing needs refreshing when an
 * object is moved to another parent.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, color);
  ENGINE_FIELD(v, material);
  ENGINE_FIELD(v, raycastTarget);
}

Color Graphic::EffectiveColor() const { return color.WithAlpha(color.a * CanvasGroup::AlphaAt(Owner())); }

RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

// The walk does not stop at the first canvas: a later find replaces an earlier one, so the
// outermost wins.
Canvas* Graphic::RootCanvas() const {
  Canvas* root = nullptr;
  for (SceneObject* o = &Owner(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

bool Graphic::HitsScreenPoint(Vec2 screen) const {
  RectTransform* rect = GetRectTransform();
  return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace engine
