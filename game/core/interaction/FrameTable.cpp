#include "game/core/interaction/FrameTable.h"

#include "game/core/entities/IObject.h"

namespace Core::Systems {

void FrameTable::Add(Core::Entities::IObject* object) {
  object->TakeFrameSeat(this, slots_.size());
  slots_.push_back({object, object->KeepsBaseStep()});
}

void FrameTable::Clear() {
  for (const Slot& slot : slots_)
    if (slot.object) slot.object->LeaveFrameSeat(this);
  slots_.clear();
}

}  // namespace Core::Systems
