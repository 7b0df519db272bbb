/*
 * Gives eatable food the airport's id and extra places to be released, and lets its static flag be
 * switched with a log entry.
 */
#include "game/objects/town/IOFood.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/locations/Airport2_ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOFood, "IOFood");

using Fablewick::Airport2::Airport2_ID;

void IOFood::Init() {
  IOEatable::Init();
  // Set after the base set-up, so this id is the one that stands.
  id = Airport2_ID::FOOD;
  onReleaseFilter.AddInteractors({Airport2_ID::GROUNDSURFACE, Airport2_ID::CONVEYOR_BELT, Airport2_ID::DUSTBIN});
}

void IOFood::SetStatic(bool status) {
  isStatic = status;
  GetWorld().GetLog().Info(std::string("static called ") + (status ? "True" : "False"));
}

}  // namespace Core::Entities
