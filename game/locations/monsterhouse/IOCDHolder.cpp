/*
 * A record player without an animator of its own: set-up takes the linked gramophone's animator as
 * `anim`, after InitPlayer has run, and without a link logs a warning and assigns none.
 */
#include "game/locations/monsterhouse/IOCDHolder.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Fablewick::DidivurAvuvo {

void IOCDHolder::VisitFields(engine::FieldVisitor& v) {
  RecordPlayer::VisitFields(v);
  ENGINE_FIELD(v, gramaphone);
}

void IOCDHolder::Init() {
  InitPlayer();
  if (IOGramophone* player = gramaphone.Get())
    anim = player->GetComponent<engine::Animator>();
  else
    GetWorld().GetLog().Warningf("{}: no gramophone linked; a CD in it shows nothing playing", Owner().Name());
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOCDHolder, "IOCDHolder");
