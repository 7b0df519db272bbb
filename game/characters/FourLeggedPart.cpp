/*
 * Ties a part to its animal and hub; a null owner clears both.
 */
#include "game/characters/FourLeggedPart.h"

#include "game/characters/FourLeggedBehaviour.h"

void FourLeggedPart::ReInitialize(Core::Entities::FourLegged::FourLeggedBehaviour* owner) {
  fourLegged = owner;
  SetISystem(owner ? owner->GetISystem() : nullptr);
}
