#pragma once

#include <span>
#include <vector>

#include "engine/platform/Random.h"
#include "game/core/util/GameRandom.h"

namespace Common::Scripts::Base::Library {

// Random picks of the shared base library.
struct Utilities {
  // The element at a uniform index in [0, count); an empty collection gives the default value
  // instead of reading past its end.
  template <class T>
  static T GetRandomElement(const std::vector<T>& list) {
    return GetRandomElement(std::span<const T>(list));
  }
  template <class T>
  static T GetRandomElement(std::span<const T> array) {
    if (array.empty()) return T{};
    return array[::Library::Extensions::GameRandom().Range(0, static_cast<int>(array.size()))];
  }
};

}  // namespace Common::Scripts::Base::Library
