#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace DayCare {

class IESlideOnTrack;

// The slide's ride holder: carries its rider down the track in its animation and, at the
// animation's end (the event "OnAnimationEnd"), hands it back to the slide or to the palette.
class EscalatorChildObject : public engine::Component {
 public:
  // Content fields (keys as named):
  bool onAnimationEndPlacedCharacterOnpalette = false;  // at the end the rider goes back to the palette; false
  engine::Vec3 localPos{0, 1.5f, -0.1f};                // the rider's place in the holder; (0, 1.5, -0.1)

  // Run-time state:
  engine::Ref<Core::Entities::Character_2::CharacterBehaviour> ch;  // the rider
  engine::Ref<IESlideOnTrack> slide;
  engine::Ref<Core::Systems::InteractiveSystem> isystem;  // the scene's hub, found on the first frame

  void VisitFields(engine::FieldVisitor& v) override;
  // The rider takes its place; the hub is found.
  void OnStart() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnAnimationEnd();
};

}  // namespace DayCare
