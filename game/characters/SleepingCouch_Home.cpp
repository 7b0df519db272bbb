/*
 * Runs the chair setup first, so that the couch id assigned afterwards is the one that stays.
 */
#include "game/characters/SleepingCouch_Home.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(SleepingCouch_Home, "SleepingCouch_Home");

void SleepingCouch_Home::Init() {
  IOChair::Init();
  id = Core::ID::COUCH;
}
