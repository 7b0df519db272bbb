#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/bases/common/IEMugHolder.h"

namespace Fablewick::DidivurAvuvo {

// The monster house's mug holder (id 33): one glass or one ice cream at its hold point. It is a
// plain entity, so the machine or door it belongs to writes its record, which keeps what it holds.
class Derived_IEMugHolder : public Core::Entities::IEMugHolder {
 public:
  // Run-time state:
  mutable engine::Ref<Core::Entities::IObject> iObj;  // the object the latest occupied scan found; none

  bool IsOccupied() const override;
  // Takes a glass (24) or an ice cream (2101) while it holds nothing.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // {"name", "pos" [x, y, z], "rot" [x, y, z, w], "IOGlass": the glass's record} with a glass in
  // it; any other object it holds (an ice cream) is written under "child" instead.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Rebuilds the saved glass or other object in the holder; "pos" and "rot" are not read. A record
  // naming no known template or a character is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
