#pragma once

#include <utility>

#include "engine/platform/Random.h"
#include "game/core/util/GameRandom.h"

// In-place shuffles of lists.
struct IListExtension {
  // For i from 0 to n - 2 the element at i is swapped with one at a uniform index in [i, n).
  template <class List>
  static void Shuffle(List& list, engine::Random& random = Library::Extensions::GameRandom()) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) {
      int j = random.Range(i, n);
      using std::swap;
      swap(list[i], list[j]);
    }
  }
};
