/*
 * Runs the shared record player set-up, then takes its own object's animator as `anim`.
 */
#include "game/locations/monsterhouse/IOGramophone.h"

#include "engine/core/TypeRegistry.h"

namespace Fablewick::DidivurAvuvo {

void IOGramophone::Init() {
  InitPlayer();
  anim = GetComponent<engine::Animator>();
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOGramophone, "IOGramophone");
