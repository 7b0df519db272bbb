#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace Fablewick::DidivurAvuvo {

// The place a towel or a piece of body wear hangs in (id 3019), one at a time, at its hold point.
// A plain entity: the washing machine it belongs to writes its record, which keeps what hangs in it.
class IEClothsHolder : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named):
  engine::Vec3 holdPoint;  // local rest point of what it holds, z its depth; (0, 0, 0)

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool IsOccupied() const;
  // Takes a towel (2005) or body wear (13) while it holds nothing.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // {"name", "child": the record of what it holds, a character excepted}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
