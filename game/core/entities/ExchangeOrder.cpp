#include "game/core/entities/ExchangeOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Core::Entities {

bool ExchangeOrder::Sort(std::span<float> keys, std::span<int> values) {
  // A drop's runs of close depths are short: there the exchange sort itself is cheapest. Each swap
  // puts a strictly smaller key in place i, so a value moved exactly when a swap happened.
  if (keys.size() <= kExchangeSortUpTo) {
    bool swapped = false;
    for (size_t i = 0; i + 1 < keys.size(); ++i)
      for (size_t j = i + 1; j < keys.size(); ++j)
        if (keys[j] < keys[i]) {
          std::swap(keys[i], keys[j]);
          std::swap(values[i], values[j]);
          swapped = true;
        }
    return swapped;
  }
  places_.clear();
  items_.clear();
  bool ordered = true;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (std::isnan(keys[i])) continue;
    if (!items_.empty() && keys[i] < items_.back().key) ordered = false;
    items_.push_back({keys[i], static_cast<int>(places_.size()), values[i]});
    places_.push_back(i);
  }
  // Nothing is smaller than a key before it: no pass exchanges anything.
  if (ordered) return false;
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key < b.key || (!(b.key < a.key) && a.at < b.at); });

  const int n = static_cast<int>(items_.size());
  bool moved = false;
  auto put = [&](int slot, const Item& item) {
    int i = places_[slot];
    if (values[i] != item.value) moved = true;
    keys[i] = item.key;
    values[i] = item.value;
  };
  // Without equal keys there is one ascending order, whichever sort makes it.
  bool ties = false;
  for (int k = 1; k < n && !ties; ++k) ties = !(items_[k - 1].key < items_[k].key);
  if (!ties) {
    for (int k = 0; k < n; ++k) put(k, items_[k]);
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
  // Groups of equal keys, smallest first; items_ is read for a group before its slots are written,
  // so the results go into the caller's spans and items_ stays as sorted.
  for (int first = 0; first < n;) {
    int end = first + 1;
    while (end < n && !(items_[first].key < items_[end].key)) ++end;
    if (end - first == 1) {
      put(first, items_[first]);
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
        int before = countBefore(items_[k].at);
        turn(before - turnsSeen);
        turnsSeen = before;
        queue_.push_back(k);
      }
      turn(first - turnsSeen);
      for (int k = 0; k < end - first; ++k) put(first + k, items_[queue_[k]]);
    }
    for (int k = first; k < end; ++k) place(items_[k].at);
    first = end;
  }
  return moved;
}

}  // namespace Core::Entities
