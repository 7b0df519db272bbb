#include "game/objects/common/IOFunnel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOApparatusExperiment.h"
#include "game/objects/common/IOBeaker.h"

namespace Core::Entities {

void IOFunnel::VisitFields(engine::FieldVisitor& v) {
  IOLiquidFiller::VisitFields(v);
  ENGINE_FIELD(v, apparatus);
  ENGINE_FIELD(v, beaker);
}

void IOFunnel::Init() {
  IOLiquidFiller::Init();
  id = Core::ID::FUNNEL;
  SetFillerPropertyBlock(0, engine::Color::White());
}

void IOFunnel::IUpdate() {
  IOLiquidFiller::IUpdate();
  IOBeaker* next = beaker.Get();
  if (!next) return;
  if (next->IsCarrierEmpty())
    if (IOApparatusExperiment* stand = apparatus.Get()) liquidColor = stand->SelectRandomColor();
  if (IsCarrierEmpty() || isLiquidAdding) {
    next->isLiquidAdding = false;
    return;
  }
  next->FillCarrier(liquidColor);
  next->isLiquidAdding = true;
  EmptyTheCarrier();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOFunnel, "IOFunnel");
