#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class BoxCollider2D;
class SceneObject;
}

namespace _Brindlewood::Scripts {

// A sliding door: it moves only sideways inside its limit box and pulls the pane beside it along
// once the gap between them would open (the panes overlap by `overlap`).
// A door rebuilt from a saved room is a copy of its template, which cannot point into the room; so
// its record names the room's limit box and panes by their paths below the hub ("limitCollider",
// "leftWindow", "rightWindow"), and the door finds them there again on every rebuild.
class IOSlidingDoor : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::BoxCollider2D> limitCollider;  // the box the door slides in; none: no limits
  engine::Ref<Core::Entities::IObject> leftWindow;   // the pane on its left; none
  engine::Ref<Core::Entities::IObject> rightWindow;  // the pane on its right; none
  float overlap = 0.1f;  // how far the door and a pane overlap, world units; 0.1

  // Run-time state:
  float leftThreshold = 0, rightThreshold = 0;  // the widest gap to each pane's centre
  float leftLimit = 0, rightLimit = 0;  // the door's x range

  void VisitFields(engine::FieldVisitor& v) override;
  // Thresholds and limits; its id and partners stay as the template sets them.
  void Init() override;
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // The object record plus "limitCollider", "leftWindow" and "rightWindow": the paths below the hub
  // of the limit box and the panes that lie there.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A record's "limitCollider" names the box to slide in, "leftWindow" and "rightWindow" the panes to
  // pull; the door takes those it finds, is brought inside its box and pulls its left pane up.
  void FromJSON(const nlohmann::json& node) override;

  // The limit box's path below the hub's object; empty when it has none there.
  std::string LimitPath() const;

 private:
  // Pane thresholds and the x range.
  void ApplyPartners();
  // The x range from the limit box (unbounded without one).
  void ApplyLimits();
  // The object's path below the hub's object; empty when it does not lie there.
  std::string PathInRoom(const engine::SceneObject* object) const;
  // The object at a record's path below the hub's object; none for anything but a path found there.
  engine::SceneObject* FindInRoom(const nlohmann::json& path) const;
};

}  // namespace _Brindlewood::Scripts
