#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// A table from integer ids (instance ids, mostly) to values, kept in one open-addressed array: a
// lookup reads a slot or two next to each other instead of chasing a bucket's list. Removal moves
// the slots that follow back into the gap, so no markers of removed keys pile up.
template <class V>
class IdTable {
 public:
  V* Find(int id) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(id);; i = (i + 1) & Mask()) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.id == id) return &s.value;
    }
  }
  const V* Find(int id) const { return const_cast<IdTable*>(this)->Find(id); }

  // The value under id, made empty first if the table has none.
  V& operator[](int id) {
    if (V* found = Find(id)) return *found;
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    size_t i = Home(id);
    while (slots_[i].used) i = (i + 1) & Mask();
    slots_[i].used = true;
    slots_[i].id = id;
    ++size_;
    return slots_[i].value;
  }

  bool Erase(int id) {
    if (slots_.empty()) return false;
    size_t gap = Home(id);
    while (slots_[gap].used && slots_[gap].id != id) gap = (gap + 1) & Mask();
    if (!slots_[gap].used) return false;
    // Every later slot of the run that may sit in the gap moves into it.
    for (size_t i = (gap + 1) & Mask(); slots_[i].used; i = (i + 1) & Mask()) {
      size_t home = Home(slots_[i].id);
      if (((i - home) & Mask()) >= ((i - gap) & Mask())) {
        slots_[gap].id = slots_[i].id;
        slots_[gap].value = std::move(slots_[i].value);
        gap = i;
      }
    }
    slots_[gap].used = false;
    slots_[gap].value = V();
    --size_;
    return true;
  }

  size_t Size() const { return size_; }

 private:
  struct Slot {
    int id = 0;
    bool used = false;
    V value{};
  };

  size_t Mask() const { return slots_.size() - 1; }
  // Fibonacci hashing: ids made one after another land far apart.
  size_t Home(int id) const {
    return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >>
                               (64 - bits_));
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    bits_ = old.empty() ? 4 : bits_ + 1;
    slots_.assign(size_t{1} << bits_, Slot{});
    size_ = 0;
    for (Slot& s : old)
      if (s.used) (*this)[s.id] = std::move(s.value);
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  int bits_ = 0;
};

}  // namespace engine
