#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// The place a glass stands in (entity id 33), under a juicer: one glass at its hold point; the
// juicer fills it. The glass in it is saved with it.
class IEMugHolder : public IEntity {
 public:
  // Content fields (keys as named):
  engine::Vec3 holdPoint;  // local rest point of the glass, z its depth; (0, 0, 0)

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  virtual bool IsOccupied() const;
  // Takes a glass while free.
  bool OnHandleInteractee(IObject* interactee) override;
  // Every glass in the holder takes the colour of the liquid filler on the holder's object or
  // among its children and fills up.
  void FillGlass();
  // The holder's main collider and its glasses' touch colliders on or off.
  void EnableColliders(bool enabled);
  // "name" and, with a glass in it, "child": the glass's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
