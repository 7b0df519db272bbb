#pragma once

#include "game/bases/common/IOSimpleTap.h"
#include "game/locations/monsterhouse/RecordPlayer.h"

namespace Fablewick::DidivurAvuvo {

// The gramophone: a tap object whose own animator shows it playing a record put on it. Its set-up
// replaces the tap base's, so the number of states comes from the content.
class IOGramophone : public RecordPlayer<Core::IOSimpleTap> {
 public:
  void Init() override;
};

}  // namespace Fablewick::DidivurAvuvo
