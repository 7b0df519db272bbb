#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class BoxCollider2D;
}
namespace Library {
class LerpFunction;
}

namespace _Brindlewood::Scripts {

// A fan (id FAN 46): switched on (onState) its main collider takes the shape of its wind area, and
// every loose object in that area, or dropped into it, is blown offsetX along with its bottom set
// on the area's bottom. Off, it has its normal shape and refuses what is dropped on it.
class IOFan : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  int onState = 1;                                   // the state in which the fan blows; 1
  engine::Ref<engine::BoxCollider2D> windCollider;  // the shape of the wind area; none: it blows nothing
  float offsetX = 0;                                 // how far (world units) the wind moves an object in x; 0

  // Run-time state:
  engine::Ref<engine::BoxCollider2D> normalCollider;  // the normal shape, kept on an inactive child
  std::shared_ptr<Library::LerpFunction> function;    // the move of a blown object: ease-out sine
  float totalDistance = 0;                            // height of the wind area at set-up
  bool restoring = false;                             // a saved state is being applied

  void VisitFields(engine::FieldVisitor& v) override;
  // The move, the wind height, the normal shape kept on the child "normalCollider", the tap
  // object's set-up, id 46; the wind area's object is put away while the fan is off.
  void Init() override;
  // The tap object's state, then the wind push when on, the normal shape when off.
  void UpdateState() override;
  // A fan saved on comes back on with its wind shape but blows nothing: what lay in its wind was
  // blown before the save, and blowing it again would move it further on every visit.
  void FromJSON(const nlohmann::json& node) override;
  // On, the dropped object is blown as the wind push blows it (true); off, the base refusal.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;

  bool IsOn() const { return currentState == onState; }

 private:
  void WindPush(bool blow);
  void Blow(Core::Entities::IObject& loose);
};

}  // namespace _Brindlewood::Scripts
