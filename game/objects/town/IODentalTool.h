#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

class IOWrapper;

namespace Core::Entities {

// The dentist's tool (id DENTALTOOL 4165): held at a mouth it buzzes and the patient flinches; a
// wired tool takes only mouths and goes back to its holder whenever it is let go.
class IODentalTool : public IObject {
 public:
  // Content fields (keys as named):
  bool isWired = false;                     // hangs on its holder by a wire
  engine::Ref<IOWrapper> toolParent;        // the holder it returns to; none: stays where let go
  std::string toolSound;                    // the buzz's sound key; "" or without a clip: silent
  // Run-time state:
  engine::Vec3 initPos;                     // its local position on the holder
  bool isHovering = false, isFilling = false;
  engine::Ref<engine::Animator> animator;   // its own
  engine::Ref<Character_2::CharacterBehaviour> instance;  // whose mouth it touches

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // At a mouth: buzzing, the patient shocked; away from it: quiet and the patient at rest.
  void IUpdate() override;
  void PlayMouthSound();
  void OnReleased() override;
  bool OnHoverEnter(IEntity* entity) override;
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;

 private:
  void ReturnToHolder();
  void PlayOnPatient(const char* onChair, const char* standing);
};

}  // namespace Core::Entities
