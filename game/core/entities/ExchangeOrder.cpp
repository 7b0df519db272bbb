#include "game/core/entities/ExchangeOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Core::Entities {

namespace {
// A key (a number) and its first place as one integer that orders as (key, place) do; 0 and -0 are one key.
uint64_t OrderOf(float key, int at) {
  if (key == 0) key = 0;
  uint32_t bits = std::bit_cast<uint32_t>(key);
  bits = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
  return (uint64_t{bits} << 32) | static_cast<uint32_t>(at);
}
}  // namespace

bool ExchangeOrder::Sort(std::span<float> keys, std::span<int> values) {
  places_.clear();
  items_.clear();
  bool ordered = true;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (std::isnan(keys[i])) continue;
    if (!items_.empty() && keys[i] < items_.back().key) ordered = false;
    items_.push_back({keys[i], values[i]});
    places_.push_back(i);
  }
  // Nothing is smaller than a key before it: no pass exchanges anything.
  if (ordered) return false;
  const int n = static_cast<int>(items_.size());
  sorted_.resize(items_.size());
  for (int at = 0; at < n; ++at) sorted_[at] = OrderOf(items_[at].key, at);
  std::sort(sorted_.begin(), sorted_.end());
  auto placeOf = [this](int k) { return static_cast<int>(sorted_[k] & 0xffffffffu); };
  auto keyOf = [this, &placeOf](int k) { return items_[placeOf(k)].key; };

  bool moved = false;
  // Writes the k-th item in sorted order (`at` among the keys that are numbers) into the slot.
  auto put = [&](int slot, int at) {
    int i = places_[slot];
    const Item& item = items_[at];
    if (values[i] != item.value) moved = true;
    keys[i] = item.key;
    values[i] = item.value;
  };
  // items_ keeps the first order and is only read, so the results go straight into the caller's spans.
  // All keys differ (the usual case): the exchange sort leaves them simply ascending.
  bool distinct = true;
  for (int k = 1; k < n && distinct; ++k) distinct = keyOf(k - 1) < keyOf(k);
  if (distinct) {
    for (int k = 0; k < n; ++k) put(k, placeOf(k));
    return moved;
  }
  smaller_.assign(n + 1, 0);
  auto countBefore = [this](int at) {
    int count = 0;
    for (int i = at; i > 0; i -= i & -i) count += smaller_[i];
    return count;
  };
  auto place = [this, n](int at) {
    for (int i = at + 1; i <= n; i += i & -i) ++smaller_[i];
  };
  // Groups of equal keys, smallest first.
  for (int first = 0; first < n;) {
    int end = first + 1;
    while (end < n && !(keyOf(first) < keyOf(end))) ++end;
    if (end - first == 1) {
      put(first, placeOf(first));
    } else {
      // `first` keys are smaller than this group's; the group's items stand in their first order.
      queue_.clear();
      int turnsSeen = 0;
      auto turn = [this](int by) {
        if (queue_.empty()) return;
        by %= static_cast<int>(queue_.size());
        std::rotate(queue_.begin(), queue_.begin() + by, queue_.end());
      };
      for (int k = first; k < end; ++k) {
        int before = countBefore(placeOf(k));
        turn(before - turnsSeen);
        turnsSeen = before;
        queue_.push_back(placeOf(k));
      }
      turn(first - turnsSeen);
      for (int k = 0; k < end - first; ++k) put(first + k, queue_[k]);
    }
    for (int k = first; k < end; ++k) place(placeOf(k));
    first = end;
  }
  return moved;
}

}  // namespace Core::Entities
