// Tweens of UI and renderer components, built on the generic getter/setter tweens.
#include "engine/render/Sprite.h"  // SpriteRenderer.h needs the complete Sprite
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Both lambdas hold a Ref instead of the raw reference, so a call made after the rect is gone
// reads a default Vec2 and writes nothing. SetTarget also ties the tween to the rect, which is how
// KillTarget can match it by the component or by the component's owner.
TweenHandle Tweens::MoveAnchored(RectTransform& rect, Vec2 anchoredPosition, double duration) {
  Ref<RectTransform> ref(&rect);
  return To([ref] { return ref ? ref->anchoredPosition : Vec2{}; },
            [ref](Vec2 v) {
              if (ref) ref->anchoredPosition = v;
            },
            anchoredPosition, duration)
      .SetTarget(&rect);
}

TweenHandle Tweens::Recolor(SpriteRenderer& renderer, Color color, double duration) {
  Ref<SpriteRenderer> ref(&renderer);
  return To([ref] { return ref ? ref->color : Color{}; },
            [ref](Color c) {
              if (ref) ref->color = c;
            },
            color, duration)
      .SetTarget(&renderer);
}

// Getter and setter still pass a whole Color, as in Recolor; only the end value is a single float,
// which is why this goes through ToAlpha and not To.
TweenHandle Tweens::Fade(SpriteRenderer& renderer, float alpha, double duration) {
  Ref<SpriteRenderer> ref(&renderer);
  return ToAlpha([ref] { return ref ? ref->color : Color{}; },
                 [ref](Color c) {
                   if (ref) ref->color = c;
                 },
                 alpha, duration)
      .SetTarget(&renderer);
}

// Same pattern as the SpriteRenderer overload; the argument type alone decides which component's
// color is driven.
TweenHandle Tweens::Recolor(Graphic& graphic, Color color, double duration) {
  Ref<Graphic> ref(&graphic);
  return To([ref] { return ref ? ref->color : Color{}; },
            [ref](Color c) {
              if (ref) ref->color = c;
            },
            color, duration)
      .SetTarget(&graphic);
}

TweenHandle Tweens::Fade(Graphic& graphic, float alpha, double duration) {
  Ref<Graphic> ref(&graphic);
  return ToAlpha([ref] { return ref ? ref->color : Color{}; },
                 [ref](Color c) {
                   if (ref) ref->color = c;
                 },
                 alpha, duration)
      .SetTarget(&graphic);
}

// The group's alpha is a value of its own and not part of a Color, so plain To is enough here, and
// the fallback for a lost group is 0.
TweenHandle Tweens::Fade(CanvasGroup& group, float alpha, double duration) {
  Ref<CanvasGroup> ref(&group);
  return To([ref] { return ref ? ref->alpha : 0.0f; },
            [ref](float a) {
              if (ref) ref->alpha = a;
            },
            alpha, duration)
      .SetTarget(&group);
}

}  // namespace engine
