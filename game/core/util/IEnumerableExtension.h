#pragma once

#include <iterator>
#include <ranges>

#include "engine/platform/Random.h"
#include "game/core/util/GameRandom.h"

// Random picks from any sequence.
struct IEnumerableExtension {
  // A uniformly chosen element; the element type's default for a missing or empty sequence.
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> GetRandomElement(const R* sequence) {
    if (!sequence) return {};
    auto count = std::ranges::distance(*sequence);
    if (count == 0) return {};
    int index = Library::Extensions::GameRandom().Range(0, static_cast<int>(count));
    return *std::next(std::ranges::begin(*sequence), index);
  }
  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> GetRandomElement(const R& sequence) {
    return GetRandomElement(&sequence);
  }
};
