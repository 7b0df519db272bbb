#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// A towel rod (id 2004, never dragged): a towel put on it hangs open with its bottom 1.8 units
// below the rod; the rod's record keeps every towel hanging on it.
class IOHoldingRod : public Core::Entities::IOSimple {
 public:
  static constexpr float HangDrop = 1.8f;  // world units from the rod down to a towel's bottom

  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

 private:
  std::vector<engine::Ref<Core::Entities::IObject>> towels_;
};

// An entity with no behaviour.
class IdleAnimationSound : public Core::Entities::IEntity {
 public:
  void Init() override {}
};

}  // namespace Fablewick::DidivurAvuvo
