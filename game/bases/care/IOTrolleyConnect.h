#pragma once

#include "game/core/entities/IObject.h"

namespace engine {
class World;
}

namespace Core::Entities {

// A luggage trolley (id 5027) that rolls only between the scene's markers "leftLimit" and
// "rightLimit".
// Partial: coupling trolleys into a train, the touch refit and the "children" record are not built.
class IOTrolleyConnect : public IObject {
 public:
  // Content fields (keys as named):
  bool isParentCar = false;  // the lead car, never coupled behind another trolley; false

  // Run-time state:
  float leftLimit = 0, rightLimit = 0;  // world x of the markers; 0 when a marker is missing

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5027, accepting trolleys (5027), 41, grounds (4) and walls (5); the limits from the markers.
  void Init() override;
  // x kept within the limits (when either is not 0), then the base update.
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;

  // The world x of the scene's "leftLimit" and "rightLimit" (0 for a missing one).
  static void ReadLimits(const engine::World& world, float& left, float& right);
  // x within [left, right] when either is not 0, else x.
  static float ClampToLimits(float x, float left, float right);
};

}  // namespace Core::Entities
