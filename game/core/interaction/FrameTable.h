#pragma once

#include <cstddef>
#include <vector>

namespace Core::Entities {
class IObject;
}

namespace Core::Systems {

// The objects one hub's frame pass steps, in a flat array the pass walks without chasing handles:
// a slot holds the object and whether its type keeps the base step. Liveness is folded in: an object
// seated here empties its slots when it is destroyed, and the table unseats its objects when it goes,
// so a slot that is not empty always holds a live object.
class FrameTable {
 public:
  struct Slot {
    Core::Entities::IObject* object;
    bool baseStep;  // the object's type keeps IObject::IUpdate: the pass calls it without the virtual call
  };

  FrameTable() = default;
  FrameTable(const FrameTable&) = delete;
  FrameTable& operator=(const FrameTable&) = delete;
  ~FrameTable() { Clear(); }

  void Add(Core::Entities::IObject* object);
  void Clear();
  // Called by an object being destroyed for each slot it holds.
  void Vacate(size_t index) { slots_[index].object = nullptr; }

  size_t Size() const { return slots_.size(); }
  const Slot& operator[](size_t index) const { return slots_[index]; }

 private:
  std::vector<Slot> slots_;
};

}  // namespace Core::Systems
