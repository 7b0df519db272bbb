#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A ring for the stacking cone (id RING); a prop that may also be dropped on the cone.
class Ring_Home : public IOSimple {
 public:
  // Content fields (keys as named):
  float ringID = 0;  // which ring it is: a whole number naming its place on the cone; 0

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id RING, and it may be dropped on a cone.
  void Init() override;
};

// The stacking cone (id CONE): takes its rings only in the order its list says, each onto its own
// place. A ring out of turn is swallowed and stays where it was let go; once every ring of the
// order is on, it takes no more. Taking a ring off does not lower the count.
class Stacking_Home : public IObject {
 public:
  // Content fields (keys as named):
  std::vector<std::string> stacking{"3", "2", "1", "0"};  // ring ids in the order taken; entries that
                                                          // are no place of positions are logged and left out
  std::vector<engine::Ref<engine::SceneObject>> positions;  // the places on the cone, by ring id

  // Run-time state:
  int stackingNum = 0;              // rings stacked so far
  engine::Ref<Ring_Home> rings;     // the ring being handled

  void VisitFields(engine::FieldVisitor& v) override;
  // Id CONE, nothing stacked; reads the order.
  void Init() override;
  bool OnHandleInteractee(IObject* interactee) override;
  // The ring ids in the order the cone takes them.
  const std::vector<int>& Order() const { return order_; }

 private:
  // The place of the ring id when it is a whole number naming one; none otherwise.
  engine::SceneObject* PlaceOf(float ringId) const;

  std::vector<int> order_;
};

}  // namespace Core::Entities
