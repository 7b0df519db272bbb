#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class SceneObject;
}

namespace Fablewick::DidivurAvuvo {

// A slide (id 37): a rider put on it moves to the top, then slides to the end in 1/speed seconds
// (eased in and out, untouchable meanwhile) and is let go there like a released object. Riders
// may be limited to four-legged animals or to characters; several may ride at once.
class IESlide : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> moveFrom;  // the top of the slide
  engine::Ref<engine::SceneObject> moveTo;    // its end
  engine::Ref<engine::SceneObject> content;   // the part a rider is placed under; none: the slide itself
  float speed = 1;                            // fraction of the run per second
  std::string slideAudio;                     // sound key, resolved at set-up without fallback; ""
  bool onlyFourLegged = false;                // rides only id 107
  bool onlyTwoLegged = false;                 // rides only id 100

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The rider reached the top: the slide down starts.
  void CharacterPlaced(Core::Entities::IObject* rider);
  // For the slide's animation events: the object is let go where it is.
  void OnSlideEnded(Core::Entities::IObject* rider);

 private:
  engine::Routine Slide(engine::Ref<Core::Entities::IObject> rider);
};

}  // namespace Fablewick::DidivurAvuvo
