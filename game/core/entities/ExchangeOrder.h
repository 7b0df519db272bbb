#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Core::Entities {

// Sorts keys ascending, carrying a value with each key, into the very order the plain exchange sort
// leaves (for each i, for each j after it: swap when key j < key i), ties included, without its
// square cost: n log n plus the square of the largest group of equal keys. Keys that are not
// numbers keep their places, as they do in the exchange sort. Scratch is kept between sorts.
//
// Why it works: the order the exchange sort leaves among the keys equal to v depends only on which
// of the keys up to v, in their first order, are equal to v and which are smaller. Over those, each
// pass that starts on a key equal to v moves it onto the first smaller key after it: the equal keys
// form a queue that takes each later equal key at its back and turns by one for each smaller key.
class ExchangeOrder {
 public:
  // Sorts keys and values (of the same length) together; true when any value changed place.
  bool Sort(std::span<float> keys, std::span<int> values);
  // Up to this many keys the exchange sort runs as it is (its square cost is then the smaller one).
  static constexpr size_t kExchangeSortUpTo = 12;

 private:
  struct Item {
    float key;
    int at;  // place among the keys that are numbers
    int value;
  };
  std::vector<Item> items_;
  std::vector<int> places_;   // where the keys that are numbers stand
  std::vector<int> smaller_;  // counts of the keys placed so far, by place (a Fenwick tree)
  std::vector<int> queue_;    // the equal keys' items, front first
};

}  // namespace Core::Entities
