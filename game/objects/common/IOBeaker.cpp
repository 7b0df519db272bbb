#include "game/objects/common/IOBeaker.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOApparatusExperiment.h"

namespace Core::Entities {

void IOBeaker::VisitFields(engine::FieldVisitor& v) {
  IOLiquidFiller::VisitFields(v);
  ENGINE_FIELD(v, apparatus);
  ENGINE_FIELD(v, beaker);
}

void IOBeaker::Init() {
  IOLiquidFiller::Init();
  id = Core::ID::BEAKER;
  SetFillerPropertyBlock(0, engine::Color::White());
}

void IOBeaker::IUpdate() {
  IOLiquidFiller::IUpdate();
  IOBeaker* next = beaker.Get();
  if (!next) return;
  if (next->IsCarrierEmpty())
    if (IOApparatusExperiment* stand = apparatus.Get()) liquidColor = stand->SelectRandomColor();
  if (IsCarrierFull() && isLiquidAdding) {
    next->isLiquidAdding = true;
    next->FillCarrier(liquidColor);
  } else {
    next->isLiquidAdding = false;
  }
}

void IOBeaker::OnHoverExit(IEntity* entity) {
  IOLiquidFiller::OnHoverExit(entity);
  nextDrinkSoundTime = 0;
  nextPourSoundTime = 0;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBeaker, "IOBeaker");
