/*
 * Gives each added object a slot and an awake bit, tells the object its seat, and takes all seats
 * back on Clear.
 */
#include "game/core/interaction/FrameTable.h"

#include "game/core/entities/IObject.h"

namespace Core::Systems {

void FrameTable::Add(Core::Entities::IObject* object) {
  const size_t index = slots_.size();
  object->TakeFrameSeat(this, index);
  slots_.push_back({object, object->KeepsBaseStep()});
  // Slot 64 needs a second word: 64 / 64 = 1, and awake_ holds one.
  if (index / 64 >= awake_.size()) awake_.push_back(0);
  Wake(index);
}

void FrameTable::Clear() {
  for (const Slot& slot : slots_)
    if (slot.object) slot.object->LeaveFrameSeat(this);
  slots_.clear();
  awake_.clear();
}

}  // namespace Core::Systems
