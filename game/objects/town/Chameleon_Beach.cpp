/*
 * Fades a sprite in when the object is selected and out when it is released, each in a routine
 * started beside the base class's own handling. Both routines hold the sprite by reference and
 * look it up again after each wait, so a sprite destroyed in mid-fade ends them.
 */
#include "game/objects/town/Chameleon_Beach.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

void Chameleon_Beach::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, SPrite);
}

void Chameleon_Beach::Init() {
  IOSimple::Init();
  onReleaseFilter.AddInteractors({Core::ID::TREE});
}

void Chameleon_Beach::OnSelected() {
  StartRoutine(FadeIn(SPrite));
  IOSimple::OnSelected();
}

void Chameleon_Beach::OnReleased() {
  StartRoutine(Vanish(SPrite));
  IOSimple::OnReleased();
}

engine::Routine Chameleon_Beach::FadeIn(engine::Ref<engine::SpriteRenderer> sprite) {
  float alpha = 0;
  while (engine::SpriteRenderer* shown = sprite.Get()) {
    engine::Color c = shown->GetColor();
    c.a = alpha;
    shown->SetColor(c);
    // Tested after the write, so the last alpha written is the first one above 1: at 0.25 s a
    // frame that gives 0, 0.25, 0.5, 0.75, 1 and 1.25.
    if (alpha > 1) co_return;
    alpha += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

engine::Routine Chameleon_Beach::Vanish(engine::Ref<engine::SpriteRenderer> sprite) {
  GetWorld().GetLog().Info("Fading out");
  engine::SpriteRenderer* start = sprite.Get();
  if (!start) co_return;
  float alpha = start->GetColor().a;
  while (alpha >= 0.1f) {
    engine::SpriteRenderer* shown = sprite.Get();
    if (!shown) co_return;
    alpha -= static_cast<float>(GetWorld().DeltaTime());
    engine::Color c = shown->GetColor();
    c.a = alpha;
    shown->SetColor(c);
    // A running fade ends here; the loop's 0.1 bound only matters at the start, where a sprite
    // already below it is left as it is.
    if (alpha <= 0.2f) co_return;
    co_await engine::WaitNextFrame();
  }
}

ENGINE_REGISTER_TYPE(Chameleon_Beach, "Chameleon_Beach");
