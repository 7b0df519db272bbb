/*
 * Gives the object its entity id and ties the Change routine to the hover: entering keeps the
 * handle that leaving uses to stop it.
 */
#include "game/bases/care/IOHoverModify.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(IOHoverModify, "IOHoverModify");

void IOHoverModify::Init() {
  InitID();
  // InitID is virtual, so an override's selfID lands here.
  id = selfID;
}

void IOHoverModify::InitID() { selfID = Core::ID::STAIN; }

void IOHoverModify::HowerEnterDetected() {
  GetWorld().GetLog().Info("HowerEnterDetected :: " + Owner().Name());
  changeRoutine = StartRoutine(Change());
}

void IOHoverModify::HowerExitDetected() {
  GetWorld().GetLog().Info("HowerExitDetected :: " + Owner().Name());
  if (changeRoutine) StopRoutine(changeRoutine);
  // Cleared so a second exit finds nothing to stop.
  changeRoutine = {};
}

engine::Routine IOHoverModify::Change() { co_await engine::WaitNextFrame(); }
