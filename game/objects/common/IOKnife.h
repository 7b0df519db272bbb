#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

class IOEatableAdvanced;

// A knife (entity id 31): dragged over a cuttable food it plays its cut and cuts the food once;
// while a cut plays no other food is cut.
class IOKnife : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> knife;      // the still knife, hidden while cutting; may be absent
  engine::Ref<engine::SceneObject> knifeAnim;  // the cutting animation, with an animator; may be absent

  // Run-time state:
  bool playingAnim = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A prepared food becomes the hover partner.
  bool OnHoverEnter(IEntity* entity) override;
  // Over a cuttable food, while no cut plays, the cut starts.
  bool OnHover(IEntity* entity) override;

 private:
  engine::Routine Cut(engine::Ref<IOEatableAdvanced> food);
};

}  // namespace Core::Entities
