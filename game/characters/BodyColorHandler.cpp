#include "game/characters/BodyColorHandler.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

namespace {
constexpr const char* kColorKey = "bodyColorHandler";
}

void BodyColorHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, renderers);
  ENGINE_FIELD(v, defaultColor);
}

void BodyColorHandler::Paint(engine::Color color) {
  for (auto& r : renderers)
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetColor(color);
}

void BodyColorHandler::SetBodySkinColor(engine::Color color) {
  bodySkinColor = color;
  Apply(color);
}

void BodyColorHandler::Apply(engine::Color color) {
  Paint(color);
  Record(kColorKey, engine::ColorToHex(color));
}

void BodyColorHandler::ApplyFadely(engine::Color color, CharacterBehaviour* owner) {
  if (!owner) {
    Apply(color);
    return;
  }
  for (auto& r : renderers) {
    if (!r) continue;
    const engine::SpriteRenderer* reference = renderers.front().Get();
    const engine::Color from = reference ? reference->GetColor() : r->GetColor();
    owner->StartRoutine(Fade(r, from, color));
  }
  Record(kColorKey, engine::ColorToHex(color));
}

void BodyColorHandler::SetDefaultBodyColor(CharacterBehaviour* owner) { ApplyFadely(defaultColor, owner); }

engine::Routine BodyColorHandler::Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from,
                                       engine::Color to) {
  double t = 0.1;
  do {
    if (!renderer) co_return;
    const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
    renderer->SetColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                        from.a + (to.a - from.a) * k});
    t += renderer->GetWorld().DeltaTime();
    co_await engine::WaitSeconds(0.1);
  } while (t < 5);
}

void BodyColorHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  auto text = customizedData.find(kColorKey);
  if (text == customizedData.end()) return;
  if (std::optional<engine::Color> color = ParseColorText(*text))
    Paint(*color);
  else if (engine::World* world = engine::World::Current())
    world->GetLog().Warningf("Look colour \"{}\" = {} is no colour text; the skin keeps its colour", kColorKey,
                             text->dump());
}

}  // namespace Core::Entities::Character_2
