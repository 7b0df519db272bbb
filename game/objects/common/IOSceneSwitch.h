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
// the parcels (SendParcel) and deliver them (Switch, also the message "Switch"); a chute-like
// switch (sendOnDrop) sends whatever is dropped on it at once.
class IOSceneSwitch : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Systems::InteractiveSystem> targetScene;  // the hub that receives the parcels; none: nothing moves
  engine::Ref<engine::SceneObject> spawnPoint;  // the parcels land around it; none: around the target hub
  bool sendOnDrop = false;  // an object dropped on the switch (its id among the object's partners) is sent; false

  // Run-time state:
  std::vector<engine::Ref<IObject>> parcels;  // queued, in order

  void VisitFields(engine::FieldVisitor& v) override;
  // Its own set-up (the object's does not run): static, an empty queue.
  void Init() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // With sendOnDrop the dropped object is queued and the switch delivers on the next frame, once
  // the object's own drop has ended; otherwise refused.
  bool OnHandleInteractee(IObject* interactee) override;

  // Queues a parcel once; the switch itself is never a parcel.
  void SendParcel(IObject* parcel);
  // Every queued parcel goes under the target hub, 0 to 2 units left of the spawn point and within
  // 2 units above or below it at depth 0, joins that hub and drops there; the queue empties. A
  // parcel a finger still holds stays queued for the next switch: its pointer belongs to this part;
  // one that is hidden (thrown away) or gone since it was queued is left out.
  void Switch();
};

}  // namespace Core::Entities
