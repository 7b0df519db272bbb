/*
 * Registers the sprite type and looks its renderer up afresh on each call, caching nothing.
 */
#include "game/bases/care/IOSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_TYPE(IOSprite, "IOSprite");

engine::SpriteRenderer* IOSprite::Renderer() const { return Owner().GetComponent<engine::SpriteRenderer>(); }
