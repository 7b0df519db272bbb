/*
 * Shifts the colours of an object's sprites step by step towards a target, in a routine that ends
 * by itself. The renderers are gathered once at the start, so ones added later are not tinted.
 */
#include "game/objects/town/FoodTint.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

namespace {

float SquaredDistance(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

}  // namespace

engine::Routine FoodTint::Run(engine::Ref<IObject> food, engine::Color cooked) {
  if (!food) co_return;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  for (engine::SpriteRenderer* renderer : food->Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderers.emplace_back(renderer);
  while (food && !renderers.empty() && renderers.front()) {
    // Only the first renderer is compared, once before each pass.
    if (SquaredDistance(renderers.front()->GetColor(), cooked) < kSameColour) co_return;
    for (const auto& renderer : renderers) {
      if (!food) co_return;
      // Each step closes 1% of the gap that is left, so a gap of 1 becomes 0.99 and then 0.9801.
      if (engine::SpriteRenderer* shown = renderer.Get())
        shown->SetColor(engine::Color::Lerp(shown->GetColor(), cooked, kStep));
      // The wait follows each renderer, so a pass over five takes 0.5 s.
      co_await engine::WaitSeconds(kWaitSeconds);
    }
  }
}

}  // namespace Core::Entities
