#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}
namespace Core::Entities::Character_2::Wearable {
class IOSlineBand;
}

namespace Core::Entities {

class IOSalinePack;

// The drip stand (id 5021): a saline bag dropped on it hangs at its hook; its band and tube show
// only while a bag hangs there.
// Partial: other objects let go in the stand's way are not moved aside (rooms keep props lying
// within its reach); only a replaced bag drops in front of it.
class IOSalineStand : public IObject {
 public:
  // The record key of the hung bag.
  static constexpr const char* ChildrenKey = "children";

  // Content fields (keys as named):
  engine::Vec3 salinePoint;                                      // where a bag's hook goes, in the stand's coordinates; (0, 0, 0)
  engine::Ref<Character_2::Wearable::IOSlineBand> bands;         // the stand's drip band; none
  engine::Ref<engine::SceneObject> rope;                         // the tube; none

  // Run-time state:
  engine::Ref<IOSalinePack> saline;  // the bag hanging on the stand; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5021.
  void Init() override;
  // The band and the tube show exactly while a bag hangs.
  void IUpdate() override;
  // A bag hangs at the hook, replacing the one there (which drops to the floor in front of the
  // stand); its band's drain stops. Anything else is refused.
  bool OnHandleInteractee(IObject* interactee) override;
  // Drops the object to the floor just in front of the stand's foot; refused (false) for another
  // stand, the band and what lies below the foot.
  bool DropInFront(IObject* interactee);
  // The bag taken off: the stand holds none and hides its band and tube.
  void OnChildRemoved(IEntity* child) override;
  // The base record and "children": the hung bag's record (an empty array without one).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The base record, then the saved bag rebuilt and hung again; the band joins the stand's hub.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void ShowBand(bool shown);
  // The bag hangs at the hook: parented, moved there (eased, or at once), shown with band and tube.
  void Hang(IOSalinePack& pack, bool eased);
};

}  // namespace Core::Entities
