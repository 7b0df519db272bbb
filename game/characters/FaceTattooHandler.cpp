/*
 * Manages two kinds of tattoo: one fixed renderer from the content, and added ones that each get
 * an object of their own under the handler. Both receive sprite and colour through
 * ApplyRandomTattoo. The list of added tattoos runs from oldest to newest, which lets
 * ModifyLastTatto work on its back.
 */
#include "game/characters/FaceTattooHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/ColorHsv.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(FaceTattooHandler, "FaceTattooHandler");

void FaceTattooHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, faceRenderer);
  ENGINE_FIELD(v, _spriteMask);
  ENGINE_FIELD(v, tattooRenderer);
}

void FaceTattooHandler::OnStart() {
  // Copied once at start; this class does not pass a later change of the face sprite on to the
  // mask.
  if (_spriteMask && faceRenderer) _spriteMask->SetSprite(faceRenderer->GetSprite());
}

engine::Color FaceTattooHandler::GetRandomColor() {
  engine::Random& random = GetWorld().Rand();
  // Separate statements fix the order of the draws as hue, saturation, value; as arguments of one
  // call their order would be unspecified.
  const float h = random.Range(0.0f, 1.0f);
  const float s = random.Range(0.4f, 1.0f);
  const float v = random.Range(0.6f, 1.0f);
  return engine::FromHsv(h, s, v);
}

void FaceTattooHandler::ApplyRandomTattoo(engine::SpriteRenderer* renderer, engine::Sprite* sprite) {
  // ApplyTattoo passes null when the content has no fixed tattoo; nothing is drawn from the random
  // generator then.
  if (!renderer) return;
  renderer->SetSprite(sprite);
  renderer->SetColor(GetRandomColor());
}

void FaceTattooHandler::AddNewTattoo(engine::Sprite* sprite) {
  engine::SceneObject* tattoo = GetWorld().CreateObject("Tattoo", &Owner());
  tattoo->transform().SetLocalPosition({0, 0, 0});
  auto* renderer = tattoo->AddComponent<engine::SpriteRenderer>();
  renderer->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  renderer->SetSortingOrder(5);
  tattooRenderers.emplace_back(renderer);
  ApplyRandomTattoo(renderer, sprite);
}

void FaceTattooHandler::ApplyTattoo(engine::Sprite* sprite) { ApplyRandomTattoo(tattooRenderer.Get(), sprite); }

void FaceTattooHandler::ModifyLastTatto(engine::Sprite* sprite) {
  // A newest tattoo destroyed elsewhere counts as missing: with two entries and the second dead, a
  // third is added and the older one is left alone.
  if (tattooRenderers.empty() || !tattooRenderers.back()) {
    AddNewTattoo(sprite);
    return;
  }
  ApplyRandomTattoo(tattooRenderers.back().Get(), sprite);
}

void FaceTattooHandler::ClearAllTattoo() {
  if (tattooRenderer) tattooRenderer->SetSprite(nullptr);
  while (!tattooRenderers.empty()) {
    // Added tattoos own their object, so the whole object goes. A dead entry is only erased, which
    // still shortens the list and lets the loop end.
    if (engine::SpriteRenderer* renderer = tattooRenderers.front().Get()) GetWorld().Destroy(&renderer->Owner());
    tattooRenderers.erase(tattooRenderers.begin());
  }
}

}  // namespace Core::Entities::Character_2
