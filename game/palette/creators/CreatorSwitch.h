#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}
namespace Core::Entities {
class IECharacterSpawner;
}
namespace Core::Systems::Palette {
class CharacterPalette;
}

namespace Character::Creator {

class CharacterCreator;
class CharacterCreatorInteractiveSystem;
class TransitionManager;

// The creator machine of the creator scene: a tap on it, or a character arriving on its pad,
// centres its chamber, closes it, fades into the creator and hands the pad's character (or, with
// none, a random custom character) to the creator; the way back saves the edited character, fades
// out, returns it to the pad and fades in. One switch runs at a time: a switch asked for while
// another runs is ignored, so two fades never fight over one character. Each switch logs its end
// ("the creator is open", "back in the scene").
class CreatorSwitch : public Core::Entities::IObject {
 public:
  // The chamber counts as centred within this viewport distance of the screen's middle.
  static constexpr float kCentreMargin = 0.05f;
  static constexpr float kCameraStep = 0.1f;  // world units the camera moves a frame while centring

  // Content fields (keys as named):
  engine::Ref<TransitionManager> transitionManager;                     // the fades; default none
  engine::Ref<CharacterCreator> characterCreator;   // the creator panel; default none
  engine::Ref<Core::Entities::IECharacterSpawner> characterSpawner;     // the machine's pad; default none
  engine::Ref<engine::Animator> machineAnimator;  // triggers "close" and "open"; none: no machine animation
  engine::Ref<engine::SceneObject> chamberTransform;  // what the camera centres on; none: no centring

  // Run-time state:
  engine::Ref<CharacterCreatorInteractiveSystem> creatorIsystem;  // the hub when it is the creator scene's
  engine::RoutineHandle switching;      // the running switch to the creator
  engine::RoutineHandle switchingBack;  // the running switch back to the scene

  void VisitFields(engine::FieldVisitor& v) override;
  // Takes the creator scene's hub and makes every box collider of the machine a touch collider.
  void Init() override;
  void IUpdate() override {}
  // The machine is never picked up.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // Starts the switch to the creator; the tap is handled either way.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // In the open creator: consumed while a character slides in, otherwise the creator's character is
  // saved and the back goes on.
  bool OnBackButton() override;
  // "SwitchToScene" from the creator screen's button.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Starts the switch to the creator; false (nothing started) while a switch runs.
  bool SwitchToCreator();
  // Starts the switch back to the scene; false (nothing started) while a switch runs.
  bool SwitchToScene();
  bool IsSwitching() const;

 private:
  // The palette the creator scene's hub made, else the scene loader's.
  Core::Systems::Palette::CharacterPalette* Palette() const;
  engine::Routine ToCreator();
  engine::Routine ToScene();
  engine::Routine CentreChamber();
  engine::Routine Fade(bool out);
  void LogCreatorOpen();
};

}  // namespace Character::Creator
