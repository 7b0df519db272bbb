#pragma once

#include "game/core/entities/IOSimple.h"

namespace PrincessCastle {

// The castle's tissue (entity id 1002): an ordinary prop that a toilet flushes away.
class IOTissue : public Core::Entities::IOSimple {
 public:
  // Content fields: none (the prop's).

  // The prop's set-up, id 1002 and the toilet among its partners.
  void Init() override;
  // Flushed or thrown away it is destroyed; true.
  bool OnDump() override;
};

}  // namespace PrincessCastle
