/*
 * Swaps the toy's picture by what it is dropped on, then leaves the outcome of the drop to the
 * prop. Init adds trees to the release filter.
 */
#include "game/bases/locations/IOKoalaBear.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

void IOKoalaBear::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, spriteToChange);
  ENGINE_FIELD(v, seatingSprite);
  ENGINE_FIELD(v, hangingSprite);
}

void IOKoalaBear::Init() {
  IOSimple::Init();
  // Set after the prop's set-up, so this id stands whatever that assigned.
  id = Core::ID::KOALA_BEAR;
  onReleaseFilter.AddInteractors({Core::ID::TREE});
}

bool IOKoalaBear::OnHandleInteractor(Core::Entities::IEntity* entity) {
  // A null entity counts as no tree and gives the sitting picture.
  if (engine::SpriteRenderer* picture = spriteToChange.Get())
    picture->SetSprite(entity && entity->id == Core::ID::TREE ? hangingSprite.Get() : seatingSprite.Get());
  return IOSimple::OnHandleInteractor(entity);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOKoalaBear, "IOKoalaBear");
