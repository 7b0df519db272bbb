/*
 * Moves liquid along a chain of vessels: after the filler's own update, a link with a next beaker
 * runs PassOn.
 */
#include "game/objects/common/IOLiquidChainLink.h"

#include "engine/core/FieldVisitor.h"
#include "game/objects/common/IOApparatusExperiment.h"
#include "game/objects/common/IOBeaker.h"

namespace Core::Entities {

void IOLiquidChainLink::VisitFields(engine::FieldVisitor& v) {
  IOLiquidFiller::VisitFields(v);
  ENGINE_FIELD(v, apparatus);
  ENGINE_FIELD(v, beaker);
}

void IOLiquidChainLink::Init() {
  IOLiquidFiller::Init();
  id = linkId_;
  SetFillerPropertyBlock(0, engine::Color::White());
}

void IOLiquidChainLink::IUpdate() {
  IOLiquidFiller::IUpdate();
  IOBeaker* next = beaker.Get();
  if (!next) return;
  // The colour is drawn anew each frame while the next beaker is empty and stays fixed once it is
  // not.
  if (next->IsCarrierEmpty())
    if (IOApparatusExperiment* stand = apparatus.Get()) liquidColor = stand->SelectRandomColor();
  PassOn(*next);
}

}  // namespace Core::Entities
