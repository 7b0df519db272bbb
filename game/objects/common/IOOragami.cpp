/*
 * Shows a tap object's current state as one sprite from a list. UpdateState wraps the state first
 * and then uses it as an index into the sprites; with no sprites or no renderer it ends there and
 * the look stays.
 */
#include "game/objects/common/IOOragami.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOOragami::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, sprites);
}

void IOOragami::Init() {
  // Taken before the tap object's set-up, which already shows the start state through it.
  spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
  IOSimpleTap::Init();
  // Set after the base set-up, so that nothing done there can replace this id.
  id = Core::ID::ORAGAMI;
  onReleaseFilter.AddInteractors({Core::ID::POSTERBOARD});
}

void IOOragami::UpdateState() {
  WrapState();
  if (sprites.empty()) return;
  engine::SpriteRenderer* look = spriteRenderer.Get();
  if (!look) return;
  // The list may be shorter than the number of states: with 3 sprites, state 2 is the last that
  // has a look.
  if (currentState < 0 || currentState >= static_cast<int>(sprites.size())) {
    GetWorld().GetLog().Warningf("{}: no sprite for state {} of its {} sprites; the look stays", Owner().Name(),
                                 currentState, sprites.size());
    return;
  }
  look->SetSprite(sprites[static_cast<size_t>(currentState)].Get());
  GetWorld().GetLog().Info(fmt::format("{} folds into shape {}", Owner().Name(), currentState));
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOOragami, "IOOragami");
