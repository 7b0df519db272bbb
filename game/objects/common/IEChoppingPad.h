#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A chopping board (entity id 30): it takes one prepared food at its base line and makes it
// cuttable; a cut piece put on it waits delay seconds before it can be touched again. The food on
// it is saved with the board.
class IEChoppingPad : public IEntity {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseline;  // local rest point of the food; (0, 0, 0)
  float delay = 0;        // seconds a cut piece stays untouchable; 0

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool IsOccupied() const;
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildAttached(IEntity* child) override;
  void OnChildRemoved(IEntity* child) override;
  // "name" and, with a food on the board, "child": the food's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved food is rebuilt on the board; one that names no known template is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
