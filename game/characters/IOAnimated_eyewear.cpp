/*
 * Finds the scene's overlay sprite at Init, then tints it with ChangeColor and restores and hides
 * it with OriginalAlpha. Both work through renderalpha and do nothing while it is null.
 */
#include "game/characters/IOAnimated_eyewear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/care/IOSprite.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(IOAnimated_eyewear, "IOAnimated_eyewear");

void IOAnimated_eyewear::VisitFields(engine::FieldVisitor& v) {
  EyeWear::VisitFields(v);
  ENGINE_FIELD(v, eyewearcolor);
}

void IOAnimated_eyewear::Init() {
  EyeWear::Init();
  id = ID::ANIMATED_EYEWEAR;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  IOSprite* overlay = hub ? hub->Owner().GetComponentInChildren<IOSprite>(true) : nullptr;
  engine::SpriteRenderer* renderer = overlay ? overlay->Renderer() : nullptr;
  if (!renderer) {
    GetWorld().GetLog().Warningf("{}: no overlay sprite in the scene; the glasses tint nothing", Owner().Name());
    return;
  }
  alphasprite = overlay;
  renderalpha = renderer;
  // Read before the fade starts, so that nocolor keeps the overlay's full original colour, alpha
  // included.
  nocolor = renderer->GetColor();
  cor = StartRoutine(Disablesprite());
}

engine::Routine IOAnimated_eyewear::Disablesprite() {
  co_await engine::WaitSeconds(2);
  // The renderer is fetched after the wait, not before, since it may be gone by then. Only alpha
  // drops to 0; the object stays active.
  if (engine::SpriteRenderer* overlay = renderalpha.Get()) {
    engine::Color faded = overlay->GetColor();
    faded.a = 0;
    overlay->SetColor(faded);
  }
  cor = {};
}

void IOAnimated_eyewear::ChangeColor() {
  engine::SpriteRenderer* overlay = renderalpha.Get();
  if (!overlay) return;
  // A fade still waiting from Init would otherwise set the tint's alpha to 0 while the glasses are
  // worn.
  StopRoutine(cor);
  cor = {};
  overlay->Owner().SetActive(true);
  overlay->SetColor(eyewearcolor);
  // The tint's own alpha is replaced: an eyewearcolor of (1, 0, 0, 1) ends as (1, 0, 0, 0.5).
  decreasealpha = eyewearcolor;
  decreasealpha.a = 0.5f;
  overlay->SetColor(decreasealpha);
}

void IOAnimated_eyewear::OriginalAlpha() {
  engine::SpriteRenderer* overlay = renderalpha.Get();
  if (!overlay) return;
  overlay->SetColor(nocolor);
  overlay->Owner().SetActive(false);
}

}  // namespace Core::Entities::Character_2::Wearable
