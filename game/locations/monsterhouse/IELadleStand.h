#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace Fablewick::DidivurAvuvo {

// A stand with hooks (id 2055) for ladles (2054) and spatulas (2056): each takes the first free
// hook, hanging by its HoldPoint, and is kept there, so the stand saves each once in hook order
// and a load hangs them on the first free hooks in saved order. A spatula turns back to the
// rotation it had at its set-up; a ladle keeps its rotation.
class IELadleStand : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named):
  std::vector<engine::Vec3> slots;  // the hooks, local positions, z the depth; none: nothing hangs

  // Run-time state:
  std::vector<engine::Ref<Core::Entities::IObject>> ladles;  // what hangs on each hook; empty: free
  int slot = 0;  // the free hook found last

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Sets slot to the first free hook; false when none is free.
  bool IsSlotAvailable();
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // {"name", "children": the record of each hanging object, in hook order}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
