#include "game/palette/AnimationSelector.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(AnimationSelectorUI, "AnimationSelectorUI");
ENGINE_REGISTER_TYPE(AnimationSelector, "AnimationSelector");

bool AnimationSelectorUI::IsVisible() const { return Owner().ActiveSelf(); }

void AnimationSelector::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, selector);
  ENGINE_FIELD(v, poofEffect);
}

bool AnimationSelector::IsVisible() const {
  const AnimationSelectorUI* panel = selector.Get();
  return panel && panel->IsVisible();
}

void AnimationSelector::HideUI() {
  if (IsVisible()) selector->Owner().SetActive(false);
}

void AnimationSelector::ShowSelectorWindow(engine::Transform& character, engine::Camera* camera,
                                           Core::Systems::InteractiveSystem* owner,
                                           std::function<void(const std::string&)> onChosen) {
  callback = std::move(onChosen);
  hub = owner;
  AnimationSelectorUI* panel = selector.Get();
  if (!panel) return;
  // The panel opens on the character's left when the character stands left of the camera.
  bool left = camera && character.Position().x < camera->transform().Position().x;
  GetWorld().GetLog().Infof("Animation picker opened {} of {}", left ? "left" : "right", character.Owner().Name());
  panel->Owner().SetActive(true);
}

void AnimationSelector::Choose(const std::string& animationName) {
  if (callback) callback(animationName);
}

}  // namespace Core::Systems::Palette
