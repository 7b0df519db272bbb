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
  ENGINE_FIELD(v, LeftArm);
  ENGINE_FIELD(v, RightArm);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, Torso);
  ENGINE_FIELD(v, head);
  ENGINE_FIELD(v, nose);
  ENGINE_FIELD(v, RHorn);
  ENGINE_FIELD(v, LHorn);
  ENGINE_FIELD(v, Beard);
}

void BodyColorHandler::Init(CharacterBehaviour* owner) {
  SkinHandler::Init(owner);
  allSkin.clear();
  AddAllElements();
  if (const engine::SpriteRenderer* n = nose.Get()) trueSkinColor = n->GetColor();
}

void BodyColorHandler::AddAllElements() {
  allSkin.insert(allSkin.end(), {LeftArm, RightArm, LeftLeg, RightLeg, Torso, head, nose, RHorn, LHorn, Beard});
}

void BodyColorHandler::EnsureSkinList() {
  if (allSkin.empty()) AddAllElements();
}

void BodyColorHandler::Paint(engine::Color color) {
  for (auto& r : allSkin)
    if (engine::SpriteRenderer* renderer = r.Get()) renderer->SetColor(color);
}

void BodyColorHandler::SetBodySkinColor(engine::Color color) {
  bodySkinColor = color;
  Apply(color);
}

void BodyColorHandler::Apply(engine::Color color) {
  EnsureSkinList();
  Paint(color);
  Record(kColorKey, engine::ColorToHex(color));
}

void BodyColorHandler::ApplyFadely(engine::Color color, CharacterBehaviour* owner) {
  if (!owner) {
    Apply(color);
    return;
  }
  EnsureSkinList();
  for (auto& r : allSkin) {
    if (!r) continue;
    // Read each time: the renderers after the nose start from its colour after its first step.
    const engine::SpriteRenderer* reference = nose.Get();
    const engine::Color from = reference ? reference->GetColor() : r->GetColor();
    owner->StartRoutine(Fade(r, from, color));
  }
  Record(kColorKey, engine::ColorToHex(color));
}

void BodyColorHandler::SetDefaultBodyColor(CharacterBehaviour* owner) { ApplyFadely(trueSkinColor, owner); }

engine::Routine BodyColorHandler::Fade(engine::Ref<engine::SpriteRenderer> renderer, engine::Color from,
                                       engine::Color to) {
  double t = 0.1;
  do {
    if (!renderer) co_return;
    const float k = static_cast<float>(std::clamp(t, 0.0, 1.0));
    // The colour only: how see-through the body is belongs to the transparency effect, and the
    // nose the fade starts from may be in the middle of one.
    renderer->SetColor({from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                        renderer->GetColor().a});
    t += renderer->GetWorld().DeltaTime();
    co_await engine::WaitSeconds(0.1);
  } while (t < 5);
}

void BodyColorHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  EnsureSkinList();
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
