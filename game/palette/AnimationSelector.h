#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class ParticleSystem;
class Transform;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace Core::Systems::Palette {

// The picker's panel: visible while its object is active.
class AnimationSelectorUI : public engine::Component {
 public:
  bool IsVisible() const;
};

// The character animation picker of a play scene's palette: opened beside a tapped character, it
// hands the chosen animation name to the callback it was opened with.
// Partial: the panel's buttons and its placement beside the character are not built yet.
class AnimationSelector : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<AnimationSelectorUI> selector;       // the picker's panel; none: the picker never shows
  engine::Ref<engine::ParticleSystem> poofEffect;  // template of the poof of hidden held objects; may be absent

  // Run-time state:
  std::function<void(const std::string&)> callback;  // gets the chosen animation name
  engine::Ref<Core::Systems::InteractiveSystem> hub;

  void VisitFields(engine::FieldVisitor& v) override;

  bool IsVisible() const;
  // Hides a visible panel; otherwise nothing.
  void HideUI();
  // Keeps the callback and the hub and shows the panel beside the character.
  void ShowSelectorWindow(engine::Transform& character, engine::Camera* camera, Core::Systems::InteractiveSystem* owner,
                          std::function<void(const std::string&)> onChosen);
  // The player chose an animation: the callback gets its name.
  void Choose(const std::string& animationName);
};

}  // namespace Core::Systems::Palette
