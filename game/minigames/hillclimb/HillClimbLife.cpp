#include "game/minigames/hillclimb/HillClimbLife.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/minigames/hillclimb/HillClimbCar.h"

void HillClimbLife::OnTriggerEnter(engine::Collider2D& other) {
  // The wheels carry no car and pass through; a second contact before the pickup is gone pays nothing.
  HillClimbCar* car = other.GetComponent<HillClimbCar>();
  if (!car || taken) return;
  taken = true;
  car->Gas += Fuel;
  GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(HillClimbLife, "HillClimbLife");
