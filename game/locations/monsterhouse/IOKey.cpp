/*
 * Opens a closed gift box as soon as the key hovers over it: hover entry and continued hover both
 * go through OnHover for that box. Entering anything else is left to IOSimple.
 */
#include "game/locations/monsterhouse/IOKey.h"

#include "engine/core/TypeRegistry.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IOGiftBox.h"

namespace Fablewick::DidivurAvuvo {

void IOKey::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::MYSTERY_KEY;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::MYSTERY_BOX, DidivurAvuvo_ID::GIFT_BOX});
}

bool IOKey::OnHoverEnter(Core::Entities::IEntity* entity) {
  return entity && entity->id == DidivurAvuvo_ID::GIFT_BOX ? OnHover(entity) : IOSimple::OnHoverEnter(entity);
}

bool IOKey::OnHover(Core::Entities::IEntity* entity) {
  if (!entity || entity->id != DidivurAvuvo_ID::GIFT_BOX) return false;
  // Once currentState1 is 1 this block is skipped, so repeated hover calls do not open the door
  // again.
  if (auto* box = dynamic_cast<IOGiftBox*>(entity); box && box->currentState1 == 0) {
    box->currentState1 = 1;
    box->StateUpdate();
    box->OpenDoor();
  }
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOKey, "IOKey");
