#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOLiquidFiller.h"

namespace Core::Entities {

class IOApparatusExperiment;
class IOBeaker;

// The lab's funnel (id FUNNEL): what a flask pours into it drains, each frame, into the first
// beaker of the chain, in a colour drawn from the stand's colours while that beaker is empty.
class IOFunnel : public IOLiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<IOApparatusExperiment> apparatus;  // the stand whose colours it draws; none: its own colour
  engine::Ref<IOBeaker> beaker;  // the first beaker; none: it keeps what it holds

  // Run-time state:
  bool isLiquidAdding = false;  // a flask pours into it

  void VisitFields(engine::FieldVisitor& v) override;
  // Empty and white.
  void Init() override;
  void IUpdate() override;
};

}  // namespace Core::Entities
