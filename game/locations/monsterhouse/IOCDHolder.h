#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/locations/monsterhouse/IOGramophone.h"
#include "game/locations/monsterhouse/RecordPlayer.h"

namespace Fablewick::DidivurAvuvo {

// A CD holder: a record put in it plays on its linked gramophone's animator.
class IOCDHolder : public RecordPlayer<Core::Entities::IOSimple> {
 public:
  // Content fields (keys as named):
  engine::Ref<IOGramophone> gramaphone;  // the gramophone that shows it playing; none: logged, nothing shown

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
};

}  // namespace Fablewick::DidivurAvuvo
