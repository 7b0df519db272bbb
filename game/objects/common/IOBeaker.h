#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOLiquidFiller.h"

namespace Core::Entities {

class IOApparatusExperiment;

// A beaker of the lab's chain (id BEAKER): full while liquid still arrives, it passes the liquid on
// to the next beaker, in a colour of its own drawn from the stand's colours while that one is empty.
class IOBeaker : public IOLiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<IOApparatusExperiment> apparatus;  // the stand whose colours it draws; none: its own colour
  engine::Ref<IOBeaker> beaker;  // the next beaker; none: the chain ends here

  // Run-time state:
  bool isLiquidAdding = false;  // liquid arrives from the funnel or the beaker before

  void VisitFields(engine::FieldVisitor& v) override;
  // Empty and white.
  void Init() override;
  void IUpdate() override;
  void OnHoverExit(IEntity* entity) override;
};

}  // namespace Core::Entities
