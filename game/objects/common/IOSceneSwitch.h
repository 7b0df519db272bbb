#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace Core::Entities {

// Moves queued parcels from one part of a location into another part that has its own hub,
// dropping them around a spawn point there. Always static; the location's template events queue
// the parcels (SendParcel) and deliver them (Switch, also the message "Switch").
class IOSceneSwitch : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Systems::InteractiveSystem> targetScene;  // the hub that receives the parcels; none: nothing moves
  engine::Ref<engine::SceneObject> spawnPoint;  // the parcels land around it; none: around the target hub

  // Run-time state:
  std::vector<engine::Ref<IObject>> parcels;  // queued, in order

  void VisitFields(engine::FieldVisitor& v) override;
  // Its own set-up (the object's does not run): static, an empty queue.
  void Init() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void SendParcel(IObject* parcel);
  // Every queued parcel goes under the target hub, 0 to 2 units left of the spawn point and within
  // 2 units above or below it at depth 0, joins that hub and drops there; the queue empties.
  void Switch();
};

}  // namespace Core::Entities
