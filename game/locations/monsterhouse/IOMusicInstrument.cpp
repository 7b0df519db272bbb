/*
 * Sets up an instrument on top of IOSimple by giving it its id and adding GIFT to the interactors
 * of its release filter.
 */
#include "game/locations/monsterhouse/IOMusicInstrument.h"

#include "engine/core/TypeRegistry.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOMusicInstrument::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::MUSIC_INSTRUMENT;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::GIFT});
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOMusicInstrument, "IOMusicInstrument");
