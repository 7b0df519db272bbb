/*
 * Finds the slot's own renderer once at creation and passes later sprites to it.
 */
#include "game/palette/creators/dressup/OptionSlot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(OptionSlot, "OptionSlot");

void OptionSlot::OnCreate() { renderer.Reset(Owner().GetComponent<engine::SpriteRenderer>()); }

void OptionSlot::SetSprite(engine::Sprite* sprite) {
  // Without a renderer, or before OnCreate has run, the sprite is dropped silently.
  if (engine::SpriteRenderer* own = renderer.Get()) own->SetSprite(sprite);
}

}  // namespace DressUp
