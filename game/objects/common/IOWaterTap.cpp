/*
 * Switches the water on and off and hands this tap to liquid carriers as their filler, from which
 * they can get the colour through ILiquidFiller. OnTap serves all the carriers among its
 * interactors, while FillWater serves a single entity.
 */
#include "game/objects/common/IOWaterTap.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOLiquidCarrier.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOWaterTap::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, liquidColor);
  ENGINE_FIELD(v, watertap);
}

void IOWaterTap::Init() { id = Core::ID::WATER_TAP; }

bool IOWaterTap::OnTap(engine::Vec2 /*point*/, int /*pointerId*/) {
  isTap = !isTap;
  if (engine::SceneObject* water = watertap.Get()) water->SetActive(isTap);
  // Runs whichever way the water was switched: unlike FillWater, it does not test isTap, so
  // turning the water off fills the carriers too.
  for (IEntity* entity : GetCastedInteractors())
    if (auto* carrier = dynamic_cast<IOLiquidCarrier*>(entity)) {
      GetWorld().GetLog().Info(Owner().Name() + " fills " + carrier->Owner().Name());
      carrier->FillLiquid(this, FillWait);
    }
  return true;
}

void IOWaterTap::FillWater(IEntity* entity) {
  if (!isTap) return;
  // The cast gives null for a null entity or one that is no carrier, and nothing happens then.
  if (auto* carrier = dynamic_cast<IOLiquidCarrier*>(entity)) carrier->FillLiquid(this, FillWait);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOWaterTap, "IOWaterTap");
