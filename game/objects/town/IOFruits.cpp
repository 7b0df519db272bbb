/*
 * Extends location food with more places for release and with content fields for the fruit. The
 * mud field is not visited, unlike the three fields beside it.
 */
#include "game/objects/town/IOFruits.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/core/entities/ID.h"

void IOFruits::VisitFields(engine::FieldVisitor& v) {
  IOEatableItem::VisitFields(v);
  ENGINE_FIELD(v, fruitSelected);
  ENGINE_FIELD(v, cookedFoodSprite);
  ENGINE_FIELD(v, isMuddy);
}

void IOFruits::Init() {
  IOEatableItem::Init();
  onReleaseFilter.AddInteractors({Core::ID::BRICK_OVEN, Core::ID::PATH_FOLLOWER, Core::ID::ANIMAL_BodyPart});
}

ENGINE_REGISTER_TYPE(IOFruits, "IOFruits");
