/*
 * Gives ice cream its picture from a counter kept in the world, not in the object. All ice creams
 * in that world share it, so each successful change moves the choice on for the next one,
 * whichever it is.
 */
#include "game/locations/monsterhouse/IOIceCreamMonster.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOIceCreamMonster::VisitFields(engine::FieldVisitor& v) {
  IOEatableItem::VisitFields(v);
  ENGINE_FIELD(v, iceCreamSprites);
}

void IOIceCreamMonster::Init() {
  IOEatableItem::Init();
  id = DidivurAvuvo_ID::ICECREAM;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::MUG_HOLDER});
}

int IOIceCreamMonster::count() const { return GetWorld().System<SharedCount>().count; }

void IOIceCreamMonster::SetIceCreamSprites() {
  engine::SpriteRenderer* renderer = spriteRenderers.empty() ? nullptr : spriteRenderers.front().Get();
  // Leaving before the increment means an ice cream with no renderer or sprites does not advance
  // the shared count.
  if (!renderer || iceCreamSprites.empty()) return;
  int& shared = GetWorld().System<SharedCount>().count;
  // A count past the list picks the first sprite: with three sprites, counts 0, 1 and 2 pick their
  // own and 3 picks sprite 0.
  const int index = shared < static_cast<int>(iceCreamSprites.size()) ? shared : 0;
  renderer->SetSprite(iceCreamSprites[static_cast<std::size_t>(index)].Get());
  ++shared;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOIceCreamMonster, "IOIceCreamMonster");
