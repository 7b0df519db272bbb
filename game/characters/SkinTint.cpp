#include "game/characters/SkinTint.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void SkinTint::ResetSkin() {
  allSkin.clear();
  AddAllElements();
  if (const engine::SpriteRenderer* reference = Reference()) trueSkinColor = reference->GetColor();
}

void SkinTint::EnsureSkinList() {
  if (allSkin.empty()) AddAllElements();
}

void SkinTint::PaintSkin(engine::Color color) {
  for (auto& r : allSkin)
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetColor(color);
}

void SkinTint::SetBodySkinColor(engine::Color color) {
  bodySkinColor = color;
  Apply(color);
}

void SkinTint::Apply(engine::Color color) {
  EnsureSkinList();
  PaintSkin(color);
  RecordTint(engine::ColorToHex(color));
}

void SkinTint::ApplyFadely(engine::Color color, engine::Component* owner) {
  if (!owner) {
    Apply(color);
    return;
  }
  EnsureSkinList();
  for (auto& r : allSkin) {
    if (!r) continue;
    // Read each time: the renderers after the reference start from its colour after its first step.
    const engine::SpriteRenderer* from = Reference();
    owner->StartRoutine(Fade(r, from ? from->GetColor() : r->GetColor(), color));
  }
  RecordTint(engine::ColorToHex(color));
}

void SkinTint::SetDefaultBodyColor(engine::Component* owner) { ApplyFadely(trueSkinColor, owner); }

engine::Routine SkinTint::Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from, engine::Color to) {
  double t = 0.1;
  do {
    if (!renderer) co_return;
    const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
    // The colour only: how see-through the body is belongs to the transparency effect, and the
    // reference the fade starts from may be in the middle of one.
    renderer->SetColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                        renderer->GetColor().a});
    t += renderer->GetWorld().DeltaTime();
    co_await engine::WaitSeconds(0.1);
  } while (t < 5);
}

}  // namespace Core::Entities::Character_2
