/*
 * Sets up a worn item with two looks and switches between them. Init registers the item and shows
 * firstSprite; after that, whoever wears or drops it picks the look through SetSprite.
 */
#include "game/characters/IOPacifier.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOPacifier, "IOPacifier");

void IOPacifier::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, firstSprite);
  ENGINE_FIELD(v, secSprite);
}

void IOPacifier::Init() {
  InitWorn(ID::BABY_PACIFIER, {}, {ID::NEW_BORN_BABY_CHARACTER}, OrderReset::UnlessOnCharacter, StaysOn::Character,
           false);
  // Starts on firstSprite whatever sprite the renderer was authored with.
  SetSprite(0);
}

void IOPacifier::SetSprite(int which) {
  // Without a renderer the call does nothing, and the choice is not remembered for later.
  if (engine::SpriteRenderer* renderer = _renderer.Get())
    renderer->SetSprite(which ? secSprite.Get() : firstSprite.Get());
}

}  // namespace Core::Entities::Character_2::Wearable
