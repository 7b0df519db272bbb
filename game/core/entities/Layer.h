#pragma once

#include <string_view>

namespace Core::Entities {

// The engine layers the touch system uses.
struct Layer {
  // Entities and their partner colliders.
  static constexpr std::string_view Interactable = "Layer_8";
  // The touch colliders the pointer hits.
  static constexpr std::string_view Touchable = "Layer_9";
};

}  // namespace Core::Entities
