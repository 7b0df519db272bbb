#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Core::Entities {
class IObject;
}

namespace Core::Systems {

// The objects one hub's frame pass steps, in a flat array the pass walks without chasing handles:
// a slot holds the object and whether its type keeps the base step. Liveness is folded in: an object
// seated here empties its slots when it is destroyed, and the table unseats its objects when it goes,
// so a slot that is not empty always holds a live object.
//
// Most objects of a room are idle: the base step of an object neither held by a pointer nor by an
// entity does nothing. The pass visits only the slots marked awake: every slot is awake when seated,
// the pass puts an idle base-step object to sleep, and the object wakes its slots when a pointer or an
// entity takes it (IObject::WakeFrameSeats). An emptied slot wakes too, so the pass sees it go.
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
  void Vacate(size_t index) {
    slots_[index].object = nullptr;
    Wake(index);
  }
  void Wake(size_t index) { awake_[index / 64] |= Bit(index); }
  void Sleep(size_t index) { awake_[index / 64] &= ~Bit(index); }
  bool IsAwake(size_t index) const { return (awake_[index / 64] & Bit(index)) != 0; }
  // Visits the awake slots in index order. A slot woken during the pass is visited by it when it lies
  // after the one being visited (as a pass over every slot would).
  template <class Visit>
  void ForEachAwake(Visit&& visit) {
    for (size_t word = 0; word < awake_.size(); ++word) {
      uint64_t bits = awake_[word];
      while (bits) {
        const int bit = std::countr_zero(bits);
        visit(word * 64 + static_cast<size_t>(bit));
        bits = bit == 63 ? 0 : awake_[word] & (~uint64_t{0} << (bit + 1));
      }
    }
  }

  size_t Size() const { return slots_.size(); }
  const Slot& operator[](size_t index) const { return slots_[index]; }

 private:
  static uint64_t Bit(size_t index) { return uint64_t{1} << (index % 64); }

  std::vector<Slot> slots_;
  std::vector<uint64_t> awake_;  // one bit a slot
};

}  // namespace Core::Systems
