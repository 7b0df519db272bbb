#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

class IOChair;

// The wheelchair (entity id WHEELCHAIR): a movable prop carrying a seat.
// Partial: only what the hospital lift needs (its id, its seat and the seat's binding); no ride of its own yet.
class IOWheelChair : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<IOChair> chair;  // the seat a rider sits in; default none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id WHEELCHAIR; it may be dropped on the ground or into a lift.
  void Init() override;
  // The base record, and the seat joins the wheelchair's hub.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
