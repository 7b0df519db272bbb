#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/platform/Random.h"
#include "game/core/util/GameRandom.h"
#include "game/core/util/IListExtension.h"

namespace engine {
class Texture;
class Texture2D;
}

// Shared helpers of the game code.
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
    return array[Library::Extensions::GameRandom().Range(0, static_cast<int>(array.size()))];
  }

  // The shuffle of IListExtension::Shuffle drawn from a generator seeded with the seed, so one seed
  // always gives one order.
  template <class T>
  static std::vector<T>& ShuffleArray(std::vector<T>& array, uint64_t seed) {
    engine::Random random(seed);
    IListExtension::Shuffle(array, random);
    return array;
  }

  // In child order, the component of type T on each direct child, leaving out children without one
  // and components that are not active and enabled.
  template <class T>
  static std::vector<T*> GetImmediateIEntities(const engine::Transform& transform) {
    std::vector<T*> out;
    for (const auto& child : transform.Owner().Children())
      if (T* c = child->GetComponent<T>(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
  }

  // "" -> ".", "." -> "..", ".." -> "...", "..." -> ""; anything else gives ".".
  static std::string GetIncreasingDots(std::string_view text);

  // A new texture of that size in the source's format, each pixel sampled bilinearly from the source.
  static std::unique_ptr<engine::Texture2D> ScaleTexture(const engine::Texture& source, int width, int height);
};
