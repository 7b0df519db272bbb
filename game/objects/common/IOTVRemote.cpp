/*
 * A tap on the remote plays its click, then moves the referenced TV on by one state and has it
 * show that state. It drives the TV through its state methods and not through its OnTap, so the
 * TV's own tap handling does not run.
 */
#include "game/objects/common/IOTVRemote.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOSimpleTap.h"
#include "game/core/entities/ID.h"
#include "game/bases/common/IOSimpleTap.h"

namespace Core::Entities {

void IOTVRemote::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, tv);
}

void IOTVRemote::Init() {
  IOSimple::Init();
  id = Core::ID::TV_REMOTE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER_HAND});
}

bool IOTVRemote::OnTap(engine::Vec2, int) {
  // The key is not resolved at set-up: the click sounds only once the scene's player holds the clip.
  PlayOneShot(pickSound.key, 1);
  Core::IOSimpleTap* set = tv.Get();
  if (!set) {
    GetWorld().GetLog().Warningf("{}: no TV to switch", Owner().Name());
    // The tap returns true with or without a TV, as the click has been asked for by then.
    return true;
  }
  set->SetCurrentState(set->CurrentState() + 1);
  set->UpdateState();
  // The state is read back from the TV, so the log shows what it holds after the switch and not
  // just the number asked for.
  GetWorld().GetLog().Info(fmt::format("{} switches {} to state {}", Owner().Name(), set->Owner().Name(),
                                       set->CurrentState()));
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOTVRemote, "IOTVRemote");
