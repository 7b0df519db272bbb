/*
 * Pours food while held over a pet bowl: OnHoverEnter recognises the bowl by its type, fills it if
 * empty and tilts the scoop, and OnHoverExit turns the scoop upright again; other entities get
 * IOSimple's hover handling.
 */
#include "game/objects/town/HoverToGiveFood.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/care/PetBowl_PetS.h"
#include "game/core/entities/ID.h"

void HoverToGiveFood::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, rotation);
  ENGINE_FIELD(v, foodSprite);
}

void HoverToGiveFood::Init() {
  IOSimple::Init();
  id = Core::ID::BIG_JAR;
  onReleaseFilter.AddInteractors({Core::ID::FOOD_BOWL});
}

bool HoverToGiveFood::OnHoverEnter(Core::Entities::IEntity* entity) {
  auto* bowl = dynamic_cast<PetBowl_PetS*>(entity);
  if (!bowl) return IOSimple::OnHoverEnter(entity);
  if (bowl->empty) {
    bowl->GiveFood();
    // Set after GiveFood, so the scoop's own sprite, when there is one, has the last word on the
    // picture.
    if (engine::SpriteRenderer* food = bowl->food.Get(); food && foodSprite) food->SetSprite(foodSprite.Get());
  }
  // A full bowl gets the tilt too, though no food is added.
  SetLocalRotationLerped(engine::Quat::AngleAxis(rotation, {0, 0, 1}));
  return true;
}

void HoverToGiveFood::OnHoverExit(Core::Entities::IEntity* entity) {
  if (dynamic_cast<PetBowl_PetS*>(entity)) SetLocalRotationLerped(engine::Quat::Identity());
  IOSimple::OnHoverExit(entity);
}

ENGINE_REGISTER_TYPE(HoverToGiveFood, "HoverToGiveFood");
