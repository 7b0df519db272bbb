#pragma once

#include "game/core/entities/IEGround.h"

namespace Core::Entities {

// A table top: a ground that keeps what stands on it as children (but no chairs, characters or
// animals) and saves all of them, characters included.
class IETableTop : public IEGround {
 public:
  // Refuses chairs, characters and four-legged animals; otherwise the ground decides, and an
  // accepted object becomes a child keeping its x and y.
  bool OnHandleInteractee(IObject* interactee) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
