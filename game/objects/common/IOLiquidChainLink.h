#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOLiquidFiller.h"

namespace Core::Entities {

class IOApparatusExperiment;
class IOBeaker;

// A vessel of the lab's chain (the funnel, then the beakers): each frame it hands its liquid on to
// the next beaker, in a colour of its own drawn from the stand's colours while that one is empty.
// The funnel and the beakers differ in when they pass the liquid on (PassOn).
class IOLiquidChainLink : public IOLiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<IOApparatusExperiment> apparatus;  // the stand whose colours it draws; none: its own colour
  engine::Ref<IOBeaker> beaker;  // the next beaker (the funnel's: the first); none: the chain ends here

  // Run-time state:
  bool isLiquidAdding = false;  // liquid arrives: a flask pours into the funnel, the vessel before fills a beaker

  explicit IOLiquidChainLink(int linkId) : linkId_(linkId) {}

  void VisitFields(engine::FieldVisitor& v) override;
  // Empty and white, with the link's entity type id.
  void Init() override;
  void IUpdate() override;

 protected:
  // Once a frame while there is a next beaker: hands the liquid on to it, or not.
  virtual void PassOn(IOBeaker& next) = 0;

 private:
  int linkId_;  // the Core::ID value of the link's kind
};

}  // namespace Core::Entities
