#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldVisitor;
class ParticleSystem;
class SceneObject;
class Sprite;
class Transform;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace Core::Systems::Palette {

// One animation the picker offers.
struct AnimationInfo {
  // Content fields (keys as named):
  std::string clip;                      // the animation's state name on the character's animator; empty: none
  engine::Ref<engine::Sprite> thumbnail; // shown on the animation's button; default none

  // Run-time state:
  engine::Ref<engine::SceneObject> uiButton;  // the button made for it

  void VisitFields(engine::FieldVisitor& v);
};

using AnimationCallback = std::function<void(const std::string&)>;

// The picker's window: one button per animation of the listed category; visible while its object
// is active. A click plays the animation and leaves the window open.
class AnimationSelectorUI : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> content;  // parent of the animation buttons; default the window itself
  bool forPet = false;                       // the window of the pets' picker; default false

  // Run-time state:
  std::vector<AnimationInfo> selectedAnimationList;  // what the window shows
  static AnimationSelectorUI* Instance();            // the window that started last

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnDestroy() override;

  bool IsVisible() const;
  void EnableCanvas(bool enable);
  // Rebuilds one button per entry from the template, each calling back with its animation's name.
  void Init(std::vector<AnimationInfo>& list, engine::SceneObject* buttonTemplate, AnimationCallback onChosen,
            bool enable);
  // Puts the window beside the parent transform (to its right or left) and toggles it.
  void ShowDialog(bool showToRight, engine::Transform& parent, engine::Camera* camera);
  // The animation's name (points as underscores) to the callback, the open UI screen closed, and
  // the "Animation_selected" event; nothing for an entry without a clip.
  static void OnAnimationSelected(const AnimationInfo& info, const AnimationCallback& onChosen);
  static std::string ReplaceDotIfAny(std::string text);

  bool shownToRight = false;  // the side the window stands on, beside the character
};

// The character animation picker of a play scene's palette: opened beside a tapped character, it
// hands the chosen animation name to the callback it was opened with.
class AnimationSelector : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<AnimationInfo> danceAnimations;         // the animations the window lists; default none
  std::vector<AnimationInfo> exerciseAnimations;      // data only; default none
  std::vector<AnimationInfo> expressionAnimations;    // data only; default none
  std::vector<AnimationInfo> fightAnimations;         // data only; default none
  std::vector<AnimationInfo> musicalAnimations;       // data only; default none
  std::vector<AnimationInfo> superHeroAnimations;     // data only; default none
  std::vector<AnimationInfo> photograpyPoseAnimations;  // data only; default none
  std::vector<AnimationInfo> staticPoseAnimations;    // data only; default none
  engine::Ref<engine::SceneObject> animationSelectorUI;  // template of the window; none: `selector` as placed
  engine::Ref<engine::SceneObject> buttonTemplate;    // template of one animation button; default none
  engine::Ref<engine::ParticleSystem> poofEffect;     // template of the poof of hidden held objects; may be absent
  engine::Ref<AnimationSelectorUI> selector;          // the window; made by Init from the template when set

  // Run-time state:
  AnimationCallback callback;  // the play action of the character that opened the window last
  engine::Ref<Core::Systems::InteractiveSystem> hub;

  void VisitFields(engine::FieldVisitor& v) override;

  // Makes (or takes) the window under the parent, filled with the dances and closed.
  void Init(engine::Transform* parent);
  bool IsVisible() const;
  // Hides a visible window; otherwise nothing.
  void HideUI();
  // Keeps the callback and the hub and toggles the window beside the character: on its right when
  // the character stands left of the camera.
  void ShowSelectorWindow(engine::Transform& character, engine::Camera* camera, Core::Systems::InteractiveSystem* owner,
                          AnimationCallback onChosen);
  // The player chose an animation by its name.
  void Choose(const std::string& animationName);

 private:
  AnimationCallback Relay();
};

}  // namespace Core::Systems::Palette
